/*
 * Fills the wave banner and takes it down again by a timer. SetEnemies activates the object and
 * starts _timer, which Update runs down until it calls Deactivate. The count and the warning come
 * through calls of their own, which neither show the banner nor extend its time.
 */
#include "ui/NewWavePanelController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace pellora {

// EnemyType k uses entry k - 1. Type 0 or a kind past the list gives an empty name instead of
// reading outside it.
std::string NewWavePanelController::SpriteOf(EnemyType type) const {
    const auto index = static_cast<int32_t>(type) - 1;
    if (index < 0 || index >= static_cast<int32_t>(_layout.enemySprites.size())) return {};
    return _layout.enemySprites[static_cast<size_t>(index)];
}

void NewWavePanelController::SetEnemies(const WaveAnnouncement& wave) {
    const auto [waveNumber, maxWaveNumber, type1, health1, type2, health2, isEndlessMode] = wave;
    (void)maxWaveNumber;
    (void)isEndlessMode;
    if (static_cast<int32_t>(type1) == 0) return;
    if (Text* t = _layout.waveText.Get()) t->text = std::to_string(waveNumber);
    gameObject().SetActive(true);
    // Set afresh, not added to, so a wave announced while the banner is up gets the full time.
    _timer = SHOW_TIME;

    // The second group needs both a kind and a health; lacking either, its block is hidden and the
    // one-kind width is used.
    const bool second = static_cast<int32_t>(type2) != 0 && health2 != 0;
    if (GameObject* block = _layout.block2.Get()) block->SetActive(second);
    const float width = second ? _layout.widthTwoKinds : _layout.widthOneKind;
    if (auto* rect = gameObject().GetComponent<RectTransform>(); rect && width > 0.0f)
        rect->sizeDelta.x = width;
    if (second) {
        if (Text* t = _layout.health2Text.Get()) t->text = std::to_string(health2);
        if (Image* i = _layout.image2.Get()) i->sprite = SpriteOf(type2);
    }
    if (Text* t = _layout.health1Text.Get()) t->text = std::to_string(health1);
    if (Image* i = _layout.image1.Get()) i->sprite = SpriteOf(type1);
}

void NewWavePanelController::SetEnemiesCount(int32_t count) {
    if (Text* t = _layout.count1Text.Get()) t->text = CountText(count);
}

void NewWavePanelController::SetWarning(const std::string& text) {
    Text* line = _layout.warningText.Get();
    if (!line) return;
    line->text = text;
    // Without a band the text's own object is switched instead.
    GameObject* band = _layout.warningLine.Get();
    (band ? band : &line->gameObject())->SetActive(!text.empty());
}

std::string NewWavePanelController::CountText(int32_t count) { return "x" + std::to_string(count); }

void NewWavePanelController::Deactivate() { gameObject().SetActive(false); }

void NewWavePanelController::Update() {
    // Once the timer has run out, Deactivate is not called again every frame.
    if (_timer <= 0.0f) return;
    // Real seconds: the panel goes away on time while the game is paused or fast.
    _timer -= time().unscaledDeltaTime();
    if (_timer <= 0.0f) Deactivate();
}

}  // namespace pellora
