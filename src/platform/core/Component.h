#pragma once

// Base of everything attached to a scene object. The scene calls, in this order:
//   Awake      once, when the component first finds itself active (after its template is built)
//   OnEnable   on every switch-on, immediately inside SetActive(true) or SetEnabled(true)
//   Start      once, at the start of the first frame in which it is active and enabled
//   Update     every frame while active and enabled; then timers fire; then LateUpdate
//   OnDisable  on every switch-off, and before destruction
//   OnDestroy  once, at the end of the frame in which Destroy was called
// Timers belong to their component: destroying it cancels them.

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Object.h"
#include "platform/core/TypeIds.h"

namespace pellora {

class GameObject;
class Transform;
class Scene;
class Time;
class Random;
class Collider2D;

class Component : public Object {
public:
    ~Component() override = default;

    GameObject& gameObject() const { return *_owner; }
    Transform& transform() const;
    Scene& scene() const;
    Time& time() const;
    Random& random() const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and awake.
    bool isActiveAndEnabled() const { return _enableCalled; }

    // Calls fn after delay seconds of game time (scaled: it waits while the game is paused).
    // A delay of 0 fires on the next frame.
    void Invoke(std::string name, float delay, std::function<void()> fn);
    // Calls fn after delay, then every rate seconds of game time. In a long frame a repeating
    // timer fires once for every period that has passed, so rhythms stay exact at any speed.
    void InvokeRepeating(std::string name, float delay, float rate, std::function<void()> fn);
    // The same on real time, for things that count down while the game is paused.
    void InvokeRealtime(std::string name, float delay, std::function<void()> fn);
    void CancelInvoke();
    void CancelInvoke(std::string_view name);
    bool IsInvoking(std::string_view name) const;

    template <typename T>
    T* GetComponent() const;

    // The number of the component's own class (see TypeIds.h).
    TypeId typeId() const { return _typeId; }
    // This component as a T (its class or one of its bases), or nullptr.
    template <typename T>
    T* As() {
        return CastByTypeId<T>(this, _typeId);
    }
    template <typename T>
    const T* As() const {
        return CastByTypeId<const T>(this, _typeId);
    }

    // Trigger physics: another trigger collider started touching one of this object's colliders.
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class Scene;
    friend class GameObject;
    GameObject* _owner = nullptr;
    TypeId _typeId = type_ids::NONE;
    bool _enabled = true;
    bool _awoken = false;
    bool _enableCalled = false;  // OnEnable ran and OnDisable has not yet
    bool _started = false;
    bool _settled = false;  // false while its template is still being built: no calls yet
};

}  // namespace pellora
