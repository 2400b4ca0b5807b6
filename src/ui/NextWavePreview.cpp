/*
 * Shows or hides the next wave's sign, and separately its warning line, from what each call passes
 * in; nothing is kept between calls but the layout.
 */
#include "ui/NextWavePreview.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/NewWavePanelController.h"

namespace pellora {

void NextWavePreview::Show(EnemyType type, int32_t count) {
    const auto index = static_cast<int32_t>(type) - 1;
    // A kind without an entry in enemySprites also hides the sign, which keeps the index below
    // within the list.
    const bool shown = count > 0 && index >= 0 && index < static_cast<int32_t>(_layout.enemySprites.size());
    gameObject().SetActive(shown);
    if (!shown) return;
    if (Image* i = _layout.icon.Get()) i->sprite = _layout.enemySprites[static_cast<size_t>(index)];
    if (Text* t = _layout.countText.Get()) t->text = NewWavePanelController::CountText(count);
}

void NextWavePreview::SetWarning(const std::string& text) {
    Text* line = _layout.warningText.Get();
    if (!line) return;
    line->text = text;
    GameObject* band = _layout.warningLine.Get();
    (band ? band : &line->gameObject())->SetActive(!text.empty());
}

}  // namespace pellora
