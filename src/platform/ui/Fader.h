#pragma once

// The scene transition: a full-screen image that darkens the screen and then loads a scene by
// index. It runs on real time, so it works while the game is paused (leaving from the pause
// panel). While it darkens it takes every press, so nothing else can be pressed on the way out.
// A new scene's fader, with fadeInOnStart, starts dark and clears again; presses pass through
// while it clears.
//
// A second request while one is under way is ignored: the first choice stands and the scene is
// loaded once, however often the button was tapped.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace pellora {

class Scene;
class Image;

class Fader : public Component {
public:
    float fadeOutDuration = 0.5f;  // real seconds
    float fadeInDuration = 0.5f;
    bool fadeInOnStart = true;
    Color color = Color::Black();

    void LoadScene(int sceneIndex);
    bool isLoading() const { return _phase == Phase::Out || _phase == Phase::Loading; }
    float alpha() const { return _alpha; }

    // Loads through the scene's fader, or directly when the scene has none.
    static void LoadSceneWithFade(Scene& scene, int sceneIndex);
    // A screen-space canvas in front of everything (at the given order), covered by a fader image.
    static Fader* Create(Scene& scene, int sortingOrder = 1000);

protected:
    void Awake() override;
    void Update() override;

private:
    enum class Phase { Idle, In, Out, Loading };
    void Apply();

    Ref<Image> _image;
    Phase _phase = Phase::Idle;
    float _elapsed = 0.0f;
    float _alpha = 0.0f;
    int _target = -1;
};

}  // namespace pellora
