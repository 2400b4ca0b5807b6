/*
 * Writes the loss screen's level label and, for a positive wave number, switches on and fills the
 * wave label.
 */
#include "ui/LooseGameScreenController.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "ui/WinGameScreenController.h"

namespace pellora {

void LooseGameScreenController::Setup(int32_t levelNumber, int32_t waveNumber) {
    if (Text* t = _layout.levelText.Get()) t->text = LevelLine(_layout.levelCaption, levelNumber);
    // At 0 or below, the wave label keeps its text and active state.
    if (waveNumber > 0) {
        if (Text* t = _layout.waveText.Get()) {
            t->gameObject().SetActive(true);
            t->text = WavesReachedText(waveNumber);
        }
    }
}

}  // namespace pellora
