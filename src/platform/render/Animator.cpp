/*
 * Runs a state machine and writes the current state's look to the object's sprite and scale. Each
 * Update advances the state's clock, then takes the first transition that fires, or else the
 * follow-up of a finished state, or else just applies the current pose. Play is the one way into a
 * state: it resets the clock and applies the first pose immediately. At most one state change is
 * made per Update.
 */
#include "platform/render/Animator.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"

namespace pellora {

void Animator::SetBool(const std::string& name, bool value) { _bools[name] = value; }

// A name that was never set reads as false, so a transition waiting for false can fire without any
// SetBool.
bool Animator::GetBool(const std::string& name) const {
    auto it = _bools.find(name);
    return it != _bools.end() && it->second;
}

void Animator::SetTrigger(const std::string& name) { _triggers.insert(name); }
void Animator::ResetTrigger(const std::string& name) { _triggers.erase(name); }

void Animator::Play(const std::string& state) {
    if (!Find(state)) return;
    _current = state;
    _stateTime = 0.0f;
    Apply();
}

float Animator::normalizedTime() const {
    const AnimationState* s = Find(_current);
    if (!s || s->length <= 0.0f) return 1.0f;
    return _stateTime / s->length;
}

const AnimationState* Animator::Find(const std::string& name) const {
    for (auto& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

void Animator::OnEnable() {
    // Switching on restarts from the entry state, as a pooled object expects.
    if (!_baseScaleKnown) {
        // Taken only once: on a later enable the scale may still hold a curve's factor, which
        // would then build up.
        _baseScale = transform().localScale();
        _baseScaleKnown = true;
    }
    if (!states.empty()) Play(states.front().name);
}

void Animator::Update() {
    float dt = useUnscaledTime ? time().unscaledDeltaTime() : time().deltaTime();
    _stateTime += dt;
    for (auto& t : transitions) {
        if (!t.from.empty() && t.from != _current) continue;
        // Without this, a bool that keeps its value would restart the state on every frame through
        // a from-any transition.
        if (t.to == _current && t.from.empty()) continue;
        bool fire = t.isTrigger ? _triggers.count(t.parameter) > 0 : GetBool(t.parameter) == t.value;
        if (!fire) continue;
        // A trigger stays set until a transition uses it here or ResetTrigger drops it, so it can
        // wait for a state that listens.
        if (t.isTrigger) _triggers.erase(t.parameter);
        Play(t.to);
        return;
    }
    const AnimationState* s = Find(_current);
    if (s && !s->loop && !s->next.empty() && _stateTime >= s->length) {
        Play(s->next);
        return;
    }
    Apply();
}

// Interpolates linearly between keys, which must be in ascending time order, and holds the end
// values outside them. Keys (0, 1) and (0.5, 2) at t = 0.25 give 1.5.
float Animator::Sample(const std::vector<AnimationKey>& keys, float t) {
    if (keys.empty()) return 1.0f;
    if (t <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            float span = keys[i].time - keys[i - 1].time;
            float f = span > 0.0f ? (t - keys[i - 1].time) / span : 1.0f;
            return keys[i - 1].value + (keys[i].value - keys[i - 1].value) * f;
        }
    }
    return keys.back().value;
}

void Animator::Apply() {
    const AnimationState* s = Find(_current);
    if (!s) return;
    float t = _stateTime;
    if (s->loop && s->length > 0.0f) t = std::fmod(t, s->length);
    auto* sprite = gameObject().GetComponent<SpriteRenderer>();
    if (sprite && !s->frames.empty()) {
        float f = s->length > 0.0f ? t / s->length : 0.0f;
        // With 4 frames and length 1, t = 0.6 gives 2.4, so frame 2. A finished non-looping state
        // computes 4 or more and is held on the last frame.
        auto index = static_cast<size_t>(f * static_cast<float>(s->frames.size()));
        if (index >= s->frames.size()) index = s->frames.size() - 1;
        sprite->sprite = s->frames[index];
    }
    if (sprite && !s->alpha.empty()) sprite->color.a = Sample(s->alpha, t);
    // Multiplies the remembered base, not the current scale, so the factors of successive frames
    // do not compound.
    if (!s->scale.empty()) transform().SetLocalScale(_baseScale * Sample(s->scale, t));
}

}  // namespace pellora
