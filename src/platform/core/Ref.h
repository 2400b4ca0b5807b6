#pragma once

// A reference to a scene object or component that tests as absent once its target is destroyed.
// Store Refs, never raw pointers, in anything that lives longer than one call.

#include <cstddef>
#include <type_traits>

#include "platform/core/Object.h"

namespace pellora {

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: Ref r = nullptr reads naturally
    Ref(T* target) : _ptr(target), _handle(target ? target->handle() : ObjectHandle{}) {}  // NOLINT

    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}  // NOLINT

    // The target, or nullptr when there is none or it has been destroyed.
    T* Get() const { return HandleTable::IsAlive(_handle) ? _ptr : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    // Same target (a destroyed target equals nothing but the same stale Ref).
    bool operator==(const Ref& o) const { return _handle == o._handle; }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() { *this = Ref(); }
    ObjectHandle handle() const { return _handle; }

private:
    T* _ptr = nullptr;
    ObjectHandle _handle;
};

}  // namespace pellora
