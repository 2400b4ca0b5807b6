#pragma once

// Component classes by number. Every class gets a small number the first time it is asked for, and
// every component remembers the number of its own class (set by AddComponent). Whether a component
// of class A is also a B, and where its B part sits, is worked out once per pair of classes and
// kept in a table; after that a lookup compares two numbers or reads the table, where a
// dynamic_cast would walk the class tree and compare names on every call. One thread, like the
// rest of the scene.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace pellora {

using TypeId = uint32_t;

namespace type_ids {

inline constexpr TypeId NONE = 0;
// What the table holds for a pair: not worked out yet, or no such part; anything else is the
// distance in bytes from the start of the object to its part of the asked class.
inline constexpr std::ptrdiff_t UNKNOWN = PTRDIFF_MIN;
inline constexpr std::ptrdiff_t ABSENT = PTRDIFF_MIN + 1;

TypeId Next();

// Per asked class, by the number of the object's class: what the table holds (see above).
template <typename Asked>
std::vector<std::ptrdiff_t>& CastsTo() {
    static std::vector<std::ptrdiff_t> casts;
    return casts;
}

}  // namespace type_ids

template <typename T>
TypeId TypeIdOf() {
    static const TypeId id = type_ids::Next();
    return id;
}

// The part of class T of an object whose own class has the number `actual`, or nullptr when it
// has none. From is the class of the pointer at hand (a base of the object's class).
template <typename T, typename From>
T* CastByTypeId(From* object, TypeId actual) {
    using Asked = std::remove_cv_t<T>;
    if (!object) return nullptr;
    if (actual == type_ids::NONE) return dynamic_cast<T*>(object);
    if constexpr (std::is_base_of_v<std::remove_cv_t<From>, Asked>)
        if (actual == TypeIdOf<Asked>()) return static_cast<T*>(object);
    std::vector<std::ptrdiff_t>& casts = type_ids::CastsTo<Asked>();
    if (casts.size() <= actual) casts.resize(static_cast<size_t>(actual) + 1, type_ids::UNKNOWN);
    std::ptrdiff_t& slot = casts[actual];
    if (slot == type_ids::UNKNOWN) {
        T* part = dynamic_cast<T*>(object);
        slot = part ? reinterpret_cast<const volatile char*>(part) -
                          reinterpret_cast<const volatile char*>(object)
                    : type_ids::ABSENT;
    }
    if (slot == type_ids::ABSENT) return nullptr;
    using Byte = std::conditional_t<std::is_const_v<From>, const char, char>;
    return reinterpret_cast<T*>(reinterpret_cast<Byte*>(object) + slot);
}

}  // namespace pellora
