#pragma once

// A reference to something known only by an interface (a delegate, a keeper). When the target is
// also a scene object or component, the reference follows its handle and tests as absent once
// it is destroyed, like Ref<T>. A target that is a plain object (a test recorder, a rules class)
// is not tracked: whoever hands it over keeps it alive for as long as it is used.

#include <cstddef>
#include <type_traits>

#include "platform/core/Object.h"

namespace pellora {

template <typename T>
class InterfaceRef {
    static_assert(std::is_polymorphic_v<T>, "InterfaceRef needs an interface with virtual functions");

public:
    InterfaceRef() = default;
    InterfaceRef(std::nullptr_t) {}           // NOLINT: r = nullptr reads naturally
    InterfaceRef(T* target) : _ptr(target) {  // NOLINT
        if (const auto* object = dynamic_cast<const Object*>(target)) {
            _handle = object->handle();
            _tracked = true;
        }
    }

    // The target, or nullptr when there is none or its scene object has been destroyed.
    T* Get() const {
        if (_tracked && !HandleTable::IsAlive(_handle)) return nullptr;
        return _ptr;
    }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    void Reset() { *this = InterfaceRef(); }

private:
    T* _ptr = nullptr;
    ObjectHandle _handle;
    bool _tracked = false;
};

}  // namespace pellora
