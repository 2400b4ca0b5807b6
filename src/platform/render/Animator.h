#pragma once

// A small state machine of named animation states. Bool parameters and triggers drive the
// transitions; Play starts a state from its beginning. What a state does is data: sprite frames,
// and curves for alpha and scale applied to the object's SpriteRenderer and transform.
// The game asks it what state it is in; the render system sees the result through the sprite.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vec.h"

namespace pellora {

struct AnimationKey {
    float time = 0.0f;
    float value = 1.0f;
};

struct AnimationState {
    std::string name;
    float length = 1.0f;  // seconds
    bool loop = true;
    std::vector<std::string> frames;  // sprite names, evenly over the length; empty: sprite untouched
    std::vector<AnimationKey> alpha;  // sprite alpha over time; empty: untouched
    std::vector<AnimationKey> scale;  // uniform scale factor over time; empty: untouched
    std::string next;                 // a non-looping state moves here when it ends, if set
};

struct AnimationTransition {
    std::string from;  // empty: from any state
    std::string to;
    std::string parameter;  // a bool parameter or a trigger
    bool value = true;      // for bools: the value that fires the transition
    bool isTrigger = false;
};

class Animator : public Component {
public:
    std::vector<AnimationState> states;  // the first is the entry state
    std::vector<AnimationTransition> transitions;
    bool useUnscaledTime = false;

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    // Starts the named state from its beginning; unknown names are ignored.
    void Play(const std::string& state);

    const std::string& currentState() const { return _current; }
    // Seconds since the current state started.
    float stateTime() const { return _stateTime; }
    // Fraction of the state played; above 1 for a non-looping state that has ended.
    float normalizedTime() const;

protected:
    void OnEnable() override;
    void Update() override;

private:
    const AnimationState* Find(const std::string& name) const;
    void Apply();
    static float Sample(const std::vector<AnimationKey>& keys, float t);

    std::map<std::string, bool> _bools;
    std::set<std::string> _triggers;
    std::string _current;
    float _stateTime = 0.0f;
    Vec3 _baseScale{1, 1, 1};
    bool _baseScaleKnown = false;
};

}  // namespace pellora
