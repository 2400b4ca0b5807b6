#pragma once

// Every scene object and component carries a handle: a slot index and a generation number.
// Destroying the owner bumps the slot's generation, so a handle kept anywhere (a tower's target,
// a pool, a timer) resolves to "gone" instead of to freed memory. One thread; no locks.

#include <cstdint>

namespace pellora {

struct ObjectHandle {
    uint32_t index = 0;  // 0 is the null handle
    uint32_t generation = 0;
    constexpr bool operator==(const ObjectHandle&) const = default;
    constexpr bool IsNull() const { return index == 0; }
};

class HandleTable {
public:
    static ObjectHandle Acquire();
    static void Release(ObjectHandle handle);
    static bool IsAlive(ObjectHandle handle);
    // Handles currently held: a scene that was torn down completely leaves this where it found it.
    static int LiveCount();
};

// Base of GameObject and Component: identity that outlives nothing.
class Object {
public:
    Object() : _handle(HandleTable::Acquire()) {}
    virtual ~Object() { HandleTable::Release(_handle); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectHandle handle() const { return _handle; }
    // True from the call to Destroy until the object is removed at the end of the frame.
    bool IsDestroying() const { return _destroying; }

private:
    friend class Scene;
    ObjectHandle _handle;
    bool _destroying = false;
};

}  // namespace pellora
