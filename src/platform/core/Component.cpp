/*
 * Forwards a component's requests to the scene that owns its object: access to shared services,
 * switching on and off, and timers. Timers are filed under the component's handle, which is how
 * they can be cancelled together or by name. These calls need an owner, so they cannot be used in
 * a constructor.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace pellora {

Transform& Component::transform() const { return _owner->transform(); }
Scene& Component::scene() const { return _owner->scene(); }
Time& Component::time() const { return _owner->scene().time(); }
Random& Component::random() const { return _owner->scene().random(); }

void Component::SetEnabled(bool enabled) {
    // Setting the same value again must not run OnEnable or OnDisable a second time.
    if (_enabled == enabled) return;
    // Changed before the scene is told, so callbacks run from there already see the new state.
    _enabled = enabled;
    if (enabled) {
        scene().WakeComponent(this);
    } else {
        scene().SleepComponent(this);
    }
}

void Component::Invoke(std::string name, float delay, std::function<void()> fn) {
    // A rate of 0 makes the timer fire once; InvokeRepeating differs only in passing a real
    // period.
    scene().timers().Schedule(handle(), std::move(name), delay, 0.0, Clock::Game, std::move(fn), time());
}

void Component::InvokeRepeating(std::string name, float delay, float rate, std::function<void()> fn) {
    scene().timers().Schedule(handle(), std::move(name), delay, rate, Clock::Game, std::move(fn), time());
}

void Component::InvokeRealtime(std::string name, float delay, std::function<void()> fn) {
    scene().timers().Schedule(handle(), std::move(name), delay, 0.0, Clock::Real, std::move(fn), time());
}

void Component::CancelInvoke() { scene().timers().Cancel(handle()); }
void Component::CancelInvoke(std::string_view name) { scene().timers().Cancel(handle(), name); }
bool Component::IsInvoking(std::string_view name) const {
    return scene().timers().IsScheduled(handle(), name);
}

}  // namespace pellora
