#pragma once

// The loss screen's labels: the level number and, when given, the wave reached.

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "ui/ResultFigures.h"

namespace pellora {

class Text;

class LooseGameScreenController : public Component {
public:
    struct Layout {
        Ref<Text> levelText, waveText;
        // Written before the number on the level label ("Level 12"), so the line centres as one.
        std::string levelCaption;
        ResultFiguresLabels figures;
    };
    void SetLayout(Layout layout) { _layout = std::move(layout); }

    void Setup(int32_t levelNumber, int32_t waveNumber);

    void SetFigures(const ResultFigures& figures) const { _layout.figures.Show(figures); }

    const Layout& GetLayout() const { return _layout; }

private:
    Layout _layout;
};

}  // namespace pellora
