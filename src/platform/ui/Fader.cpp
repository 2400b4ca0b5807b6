/*
 * Steps a fade through its phases, one Update at a time: Out darkens the image and then asks for
 * the scene, Loading lasts until the next update, In clears the image, and Idle leaves it alone.
 * LoadScene starts Out, and Apply carries the phase and _alpha over to the image.
 */
#include "platform/ui/Fader.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIObjects.h"

namespace pellora {

void Fader::Awake() {
    _image = GetComponent<Image>();
    if (fadeInOnStart) {
        _phase = Phase::In;
        _elapsed = 0.0f;
        _alpha = 1.0f;
    }
    Apply();
}

void Fader::LoadScene(int sceneIndex) {
    if (sceneIndex < 0) {
        Log::Warning("fader asked to load scene " + std::to_string(sceneIndex) + "; ignored");
        return;
    }
    if (isLoading()) return;
    if (!isActiveAndEnabled()) {
        // Nothing would run the fade: load at once rather than never.
        scene().LoadScene(sceneIndex);
        return;
    }
    _target = sceneIndex;
    // The elapsed time is set to match the present darkness. At _alpha 0.4 with a 0.5 second fade
    // it starts at 0.2, so 0.3 seconds remain and the image does not jump.
    _phase = Phase::Out;
    // Darken from wherever a fade-in had got to.
    _elapsed = _alpha * fadeOutDuration;
    Apply();
}

void Fader::Update() {
    float dt = time().unscaledDeltaTime();
    switch (_phase) {
        case Phase::Idle:
            return;
        case Phase::In:
            _elapsed += dt;
            // A duration of zero or less ends the phase at once and keeps the division below from
            // seeing zero.
            if (fadeInDuration <= 0.0f || _elapsed >= fadeInDuration) {
                _phase = Phase::Idle;
                _alpha = 0.0f;
            } else {
                _alpha = 1.0f - _elapsed / fadeInDuration;
            }
            break;
        case Phase::Out:
            _elapsed += dt;
            if (fadeOutDuration <= 0.0f || _elapsed >= fadeOutDuration) {
                _alpha = 1.0f;
                // Set before the load is asked for, so a further request made meanwhile is
                // ignored.
                _phase = Phase::Loading;
                scene().LoadScene(_target);
            } else {
                _alpha = Mathf::Clamp01(_elapsed / fadeOutDuration);
            }
            break;
        case Phase::Loading:
            // Still here after the load: this fader survives loads, so it shows the new scene itself.
            _phase = Phase::In;
            // _alpha is still 1, so the screen stays dark for this update and begins to clear on
            // the next.
            _elapsed = 0.0f;
            break;
    }
    Apply();
}

void Fader::Apply() {
    Image* image = _image.Get();
    if (!image) return;
    image->color = color.WithAlpha(color.a * _alpha);
    image->raycastTarget = isLoading();
    // At the start of a fade-out _alpha can be 0; the image must be enabled all the same to take
    // presses.
    image->SetEnabled(_alpha > 0.0f || isLoading());
}

// A negative index loads nothing on either path.
void Fader::LoadSceneWithFade(Scene& scene, int sceneIndex) {
    if (Fader* fader = scene.FindObjectOfType<Fader>()) {
        fader->LoadScene(sceneIndex);
    } else if (sceneIndex >= 0) {
        scene.LoadScene(sceneIndex);
    }
}

Fader* Fader::Create(Scene& scene, int sortingOrder) {
    return scene.Build([&] {
        Canvas* canvas = CreateUIObject(scene, "Fader")->AddComponent<Canvas>();
        canvas->sortingOrder = sortingOrder;
        canvas->gameObject().AddComponent<Image>();
        return canvas->gameObject().AddComponent<Fader>();
    });
}

}  // namespace pellora
