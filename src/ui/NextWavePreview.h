#pragma once

// A small sign on the HUD saying what the next wave brings: its enemy kind's icon and how many
// come. Hidden when no wave is left to come.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "vocabulary/Enums.h"

namespace pellora {

class Image;
class Text;

class NextWavePreview : public Component {
public:
    struct Layout {
        Ref<Image> icon;
        Ref<Text> countText;
        std::vector<std::string> enemySprites;  // entry k - 1: icon of EnemyType k
        Ref<Text> warningText;                  // optional: what makes the next wave strong
        Ref<GameObject> warningLine;            // optional: the band the text stands on, shown with it
    };
    void SetLayout(Layout layout) { _layout = std::move(layout); }
    const Layout& GetLayout() const { return _layout; }

    // count 0 or kind EnemyType{}: there is no next wave, and the sign hides.
    void Show(EnemyType type, int32_t count);
    // The next wave's warning; empty hides it.
    void SetWarning(const std::string& text);

private:
    Layout _layout;
};

}  // namespace pellora
