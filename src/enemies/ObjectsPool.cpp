/*
 * Keeps references to scene objects in lists by kind and finds one to reuse by scanning for an
 * inactive one. Nothing is marked as taken: two GetObject calls with no activation in between
 * return the same object.
 */
#include "enemies/ObjectsPool.h"

#include "platform/core/GameObject.h"

namespace pellora {

// Forgets the references; the objects themselves stay in the scene.
void ObjectsPool::Reset() {
    if (_pool) _pool->clear();
}

GameObject* ObjectsPool::GetObject(int32_t objectType) const {
    if (!_pool) return nullptr;
    auto it = _pool->find(objectType);
    if (it == _pool->end()) return nullptr;
    for (const Ref<GameObject>& ref : it->second) {
        GameObject* object = ref.Get();
        // Destroyed with its scene, or on its way out: not reusable.
        if (!object || object->IsDestroying()) continue;
        if (!object->activeInHierarchy()) return object;
    }
    return nullptr;
}

void ObjectsPool::AddToPool(GameObject* gameObject, int32_t objectType) {
    if (!gameObject) return;
    if (!_pool) _pool = std::make_unique<std::map<int32_t, std::vector<Ref<GameObject>>>>();
    (*_pool)[objectType].push_back(gameObject);
}

int ObjectsPool::Count(int32_t objectType) const {
    if (!_pool) return 0;
    auto it = _pool->find(objectType);
    if (it == _pool->end()) return 0;
    int count = 0;
    // Dead references stay listed until Reset, so the size of the list would count too many.
    for (const Ref<GameObject>& ref : it->second)
        if (ref) ++count;
    return count;
}

}  // namespace pellora
