/*
 * Keeps an object's tag, active state and component list in step with the scene. SetActive and a
 * change of parent both end in RefreshActiveInHierarchy, which has the scene wake or sleep the
 * components and then goes down to the children. New components come in through AttachComponent.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Scene.h"

namespace pellora {

GameObject::GameObject(Scene& scene, std::string name, uint64_t serial)
    : _scene(scene), _name(std::move(name)), _serial(serial), _transform(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetTag(std::string tag) {
    if (tag == _tag) return;
    std::string old = std::move(_tag);
    _tag = std::move(tag);
    _scene.OnTagChanged(this, old);
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    RefreshActiveInHierarchy();
}

void GameObject::OnParentChanged() { RefreshActiveInHierarchy(); }

void GameObject::RefreshActiveInHierarchy() {
    Transform* parent = _transform.parent();
    // The parent's cached flag already sums up its ancestors, so an unchanged result here means
    // nothing below changes either.
    bool now = _activeSelf && (!parent || parent->gameObject()._activeInHierarchy);
    if (now == _activeInHierarchy) return;
    _activeInHierarchy = now;
    // Indexing, not iterators: a callback may add components to this object.
    for (size_t i = 0; i < _components.size(); ++i) {
        Component* c = _components[i].get();
        if (now) {
            _scene.WakeComponent(c);
        } else {
            _scene.SleepComponent(c);
        }
    }
    auto children = _transform.children();  // a callback may re-parent
    for (Transform* child : children) child->gameObject().RefreshActiveInHierarchy();
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // Owner and list entry come first: the scene may run Awake at once, which needs both.
    raw->_owner = this;
    _components.push_back(std::move(component));
    _scene.OnComponentAttached(raw);
}

}  // namespace pellora
