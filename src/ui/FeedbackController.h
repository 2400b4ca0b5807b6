#pragma once

// Tells the player what just happened in the level: a "+N" rising from every kill that pays, a
// pulse of the heart and a "-N" beside the lives when enemies get through, the death sound on
// kills (capped by the sound controller so a burst stays a few deaths), and the win or lose sound
// when the level ends. It listens to the session's events and changes nothing in the game.

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pellora {

class RectTransform;
class SoundController;
class Text;
struct GameControllerEvent;

class FeedbackController : public Component {
public:
    static constexpr float LIVES_LOST_TIME = 1.2f;  // real seconds the "-N" stays
    static constexpr float HEART_PULSE_TIME = 0.45f;
    static constexpr float HEART_PULSE_SCALE = 0.45f;  // extra size at the pulse's peak
    static constexpr const char* KILL_TEXT_NAME = "KillReward";

    struct Layout {
        Ref<RectTransform> heartIcon;
        Ref<Text> livesLostText;  // hidden until lives are lost
    };
    void SetLayout(Layout layout) { _layout = std::move(layout); }
    const Layout& GetLayout() const { return _layout; }

    // The lives lost since the "-N" last went away.
    int32_t GetLivesLostShown() const { return _livesLostShown; }
    bool IsHeartPulsing() const { return _heartTimer > 0.0f; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnEvent(const GameControllerEvent& event);
    SoundController* Sound();

    Layout _layout;
    int _listener = 0;
    int32_t _livesLostShown = 0;
    float _livesLostTimer = 0.0f;
    float _heartTimer = 0.0f;
    Ref<SoundController> _sound;
};

}  // namespace pellora
