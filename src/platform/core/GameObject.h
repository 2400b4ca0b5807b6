#pragma once

// A scene object: name, tag, active flag, transform and components. Created and owned by the
// Scene; everyone else holds Ref<GameObject>.

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace pellora {

class Scene;

class GameObject : public Object {
public:
    GameObject(Scene& scene, std::string name, uint64_t serial);
    ~GameObject() override;

    Scene& scene() const { return _scene; }
    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return _tag == tag; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    // Switching on calls OnEnable of every component below that becomes active, before returning.
    void SetActive(bool active);

    // Position in the scene's creation order: earlier objects have smaller serials.
    uint64_t serial() const { return _serial; }

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        raw->_typeId = TypeIdOf<T>();
        AttachComponent(std::move(component));
        return raw;
    }

    template <typename T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = c->template As<T>(); t && !c->IsDestroying()) return t;
        return nullptr;
    }

    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : _components)
            if (auto* t = c->template As<T>(); t && !c->IsDestroying()) out.push_back(t);
        return out;
    }

    // This object first, then its children depth first; inactive objects only when asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : _transform.children())
            if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }

    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }

    // This object first, then up the parents.
    template <typename T>
    T* GetComponentInParent() const {
        for (const Transform* t = &_transform; t; t = t->parent())
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

private:
    friend class Scene;
    friend class Transform;

    void AttachComponent(std::unique_ptr<Component> component);
    void OnParentChanged();
    // Brings _activeInHierarchy of this subtree up to date and runs OnEnable/OnDisable where it changed.
    void RefreshActiveInHierarchy();

    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !_activeInHierarchy) return;
        for (auto& c : _components)
            if (auto* t = c->template As<T>(); t && !c->IsDestroying()) out.push_back(t);
        for (Transform* child : _transform.children())
            child->gameObject().CollectInChildren(out, includeInactive);
    }

    Scene& _scene;
    std::string _name;
    std::string _tag = "Untagged";
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _persistent = false;  // survives scene loads
    uint64_t _serial;
    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
};

template <typename T>
T* Component::GetComponent() const {
    return _owner->GetComponent<T>();
}

}  // namespace pellora
