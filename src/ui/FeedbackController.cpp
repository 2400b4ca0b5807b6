/*
 * Turns game events into sounds, rising texts and a pulse of the heart icon. Start subscribes
 * OnEvent to the scene's events module, and OnDestroy takes the subscription back. OnEvent starts
 * sounds and floating texts at once; for lost lives it also sets two timers, which Update counts
 * down to hide the label and bring the heart back to its normal size.
 */
#include "ui/FeedbackController.h"

#include <cmath>
#include <string>

#include "audio/SoundController.h"
#include "enemies/EndPoint.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/FloatingText.h"
#include "vocabulary/GameControllerEvents.h"

namespace pellora {

namespace {
constexpr Color GOLD_COLOR{1.0f, 0.86f, 0.25f, 1.0f};
constexpr float KILL_TEXT_LIFT = 0.3f;  // above the enemy's centre
constexpr Color LIVES_LOST_COLOR{1.0f, 0.35f, 0.35f, 1.0f};
constexpr char GONE_TEXT_NAME[] = "LivesLostAtEnd";
}  // namespace

void FeedbackController::Start() {
    _listener = scene().Module<GameControllerEvents>().AddListener(
        [this](const GameControllerEvent& event) { OnEvent(event); });
    if (Text* t = _layout.livesLostText.Get()) t->gameObject().SetActive(false);
}

void FeedbackController::OnDestroy() {
    // The events module outlives the scene's objects; a listener left behind would call a dead one.
    if (auto* events = scene().FindModule<GameControllerEvents>()) events->RemoveListener(_listener);
}

SoundController* FeedbackController::Sound() {
    // Searched for on first need and then kept; while there is none, every call searches again and
    // the caller gets null.
    if (!_sound) _sound = scene().FindObjectOfType<SoundController>();
    return _sound.Get();
}

void FeedbackController::OnEvent(const GameControllerEvent& event) {
    using Kind = GameControllerEvent::Kind;
    switch (event.kind) {
        case Kind::EnemyDead:
            if (SoundController* sound = Sound()) sound->PlayEnemyDeath();
            // A kill worth nothing still makes its sound but shows no text.
            if (event.value > 0) {
                const Vec3 at{event.position.x, event.position.y + KILL_TEXT_LIFT, 0.0f};
                FloatingText::Spawn(scene(), KILL_TEXT_NAME, at, "+" + std::to_string(event.value),
                                    GOLD_COLOR);
            }
            break;
        case Kind::EnemyGone:
            if (event.value <= 0) break;
            // Where it got through: the lives it cost rise over the end point.
            if (const EndPoint* end = scene().FindObjectOfType<EndPoint>()) {
                const Vec3 p = end->transform().position();
                FloatingText::Spawn(scene(), GONE_TEXT_NAME, {p.x, p.y + KILL_TEXT_LIFT, 0.0f},
                                    "-" + std::to_string(event.value), LIVES_LOST_COLOR);
            }
            // Losses that come while the label is up add together: 1 and then 2 more show as -3.
            // The old timer decides this, so it must be read before the next line restarts it.
            _livesLostShown = _livesLostTimer > 0.0f ? _livesLostShown + event.value : event.value;
            _livesLostTimer = LIVES_LOST_TIME;
            _heartTimer = HEART_PULSE_TIME;
            if (Text* t = _layout.livesLostText.Get()) {
                t->text = "-" + std::to_string(_livesLostShown);
                t->gameObject().SetActive(true);
            }
            break;
        case Kind::Win:
            if (SoundController* sound = Sound()) sound->PlayLevelWin();
            break;
        case Kind::Loss:
            if (SoundController* sound = Sound()) sound->PlayLevelLose();
            break;
        default:
            break;
    }
}

void FeedbackController::Update() {
    // Real time: the feedback finishes while the game is paused or over.
    const float dt = time().unscaledDeltaTime();
    if (_livesLostTimer > 0.0f) {
        _livesLostTimer -= dt;
        if (_livesLostTimer <= 0.0f) {
            _livesLostShown = 0;
            if (Text* t = _layout.livesLostText.Get()) t->gameObject().SetActive(false);
        }
    }
    if (_heartTimer > 0.0f) {
        _heartTimer -= dt;
        // Stays 1 in the frame the timer runs out, so the heart ends at exactly its normal size
        // whatever the frame length.
        float scale = 1.0f;
        if (_heartTimer > 0.0f) {
            // Phase runs from 0 to 1 over the pulse, so the sine takes the scale furthest from 1
            // at the halfway point and then back.
            const float phase = 1.0f - _heartTimer / HEART_PULSE_TIME;
            scale += HEART_PULSE_SCALE * std::sin(phase * 3.14159265f);
        }
        if (RectTransform* heart = _layout.heartIcon.Get())
            heart->transform().SetLocalScale({scale, scale, 1.0f});
    }
}

}  // namespace pellora
