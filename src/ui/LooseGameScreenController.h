#pragma once

// The loss screen's labels: the level number and, when given, the wave reached.

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pellora {

class Text;

class LooseGameScreenController : public Component {
public:
    struct Layout {
        Ref<Text> levelText, waveText;
    };
    void SetLayout(Layout layout) { _layout = std::move(layout); }

    void Setup(int32_t levelNumber, int32_t waveNumber);

    const Layout& GetLayout() const { return _layout; }

private:
    Layout _layout;
};

}  // namespace pellora
