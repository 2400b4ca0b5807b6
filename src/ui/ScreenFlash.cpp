/*
 * Lights an image over the screen and fades it out in real time: Flash refills _left, Update
 * drains it, and Apply turns it into the image's alpha.
 */
#include "ui/ScreenFlash.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"

namespace pellora {

void ScreenFlash::FlashScene(Scene& scene) {
    if (ScreenFlash* flash = scene.FindObjectOfType<ScreenFlash>()) flash->Flash();
}

void ScreenFlash::Flash() {
    _left = FLASH_SECONDS;
    Apply();
}

// Fades in a straight line: with half the time left, alpha is half of FLASH_ALPHA.
float ScreenFlash::GetAlpha() const { return FLASH_ALPHA * std::clamp(_left / FLASH_SECONDS, 0.0f, 1.0f); }

void ScreenFlash::Start() { Apply(); }

void ScreenFlash::Update() {
    if (_left <= 0.0f) return;
    _left = std::max(0.0f, _left - time().unscaledDeltaTime());
    Apply();
}

void ScreenFlash::Apply() {
    if (auto* image = gameObject().GetComponent<Image>()) {
        image->color.a = GetAlpha();
        // Fully faded, the image is switched off.
        image->SetEnabled(_left > 0.0f);
    }
}

}  // namespace pellora
