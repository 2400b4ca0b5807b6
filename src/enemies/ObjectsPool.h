#pragma once

// Recurring objects by integer kind. The pool only references them: they live in the scene, and
// an object is free exactly when it is not active there.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/core/Ref.h"

namespace pellora {

class GameObject;

class ObjectsPool {
public:
    ObjectsPool() = default;

    void Reset();
    // The first free object of the kind, in the order they were added; nullptr when all are in use.
    // It stays switched off: switching it on is the caller's.
    GameObject* GetObject(int32_t objectType) const;
    void AddToPool(GameObject* gameObject, int32_t objectType);

    // Objects of the kind that still exist, free or not.
    int Count(int32_t objectType) const;

private:
    // Created on the first AddToPool.
    std::unique_ptr<std::map<int32_t, std::vector<Ref<GameObject>>>> _pool;
};

}  // namespace pellora
