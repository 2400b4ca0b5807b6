/*
 * Finds a free projectile by walking the kind's list from the front and keeps those lists in a map
 * that is missing until the first add, so the lookups treat no map and no list alike. Entries are
 * only ever appended.
 */
#include "towers/BulletsPool.h"

#include "platform/core/GameObject.h"

namespace pellora {

// Nothing is reserved here: a second call before the caller switches the object on returns the
// same one.
GameObject* BulletsPool::GetBullet(TowerTypes towerType) const {
    if (!_pool) return nullptr;
    auto it = _pool->find(towerType);
    if (it == _pool->end()) return nullptr;
    for (const Ref<GameObject>& ref : it->second) {
        // A destroyed object is neither free nor flying: it is skipped, never handed out.
        GameObject* bullet = ref.Get();
        if (bullet && !bullet->IsDestroying() && !bullet->activeInHierarchy()) return bullet;
    }
    return nullptr;
}

void BulletsPool::AddToPool(GameObject* bullet, TowerTypes towerType) {
    if (!bullet) return;
    if (!_pool) _pool = std::make_unique<std::map<TowerTypes, std::vector<Ref<GameObject>>>>();
    (*_pool)[towerType].push_back(bullet);
}

int BulletsPool::Count(TowerTypes towerType) const {
    if (!_pool) return 0;
    auto it = _pool->find(towerType);
    return it == _pool->end() ? 0 : static_cast<int>(it->second.size());
}

}  // namespace pellora
