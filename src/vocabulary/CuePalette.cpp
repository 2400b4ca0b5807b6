#include "vocabulary/CuePalette.h"

namespace pellora::CuePalette {

namespace {

// Half see-through, as the cursor lies over the plot it names.
constexpr CueColours USUAL{{0.0f, 1.0f, 0.0f, 0.5f}, {1.0f, 0.0f, 0.0f, 0.5f}, {1.0f, 0.42f, 0.36f, 1.0f}};
// Blue against yellow: apart in lightness and in the blue-yellow axis that red-green deficiency
// keeps, and the yellow clear of the sandy road. The armed sell darkens its orange to a deep
// blue-grey: far in lightness for every eye.
constexpr CueColours RED_GREEN{Color::Hex(0x1E6BFF, 0.5f), Color::Hex(0xE6E600, 0.5f), Color::Hex(0x4A6BFF)};
// Teal against red-pink: apart in the red-green axis that blue-yellow deficiency keeps.
constexpr CueColours BLUE_YELLOW{Color::Hex(0x00A88E, 0.5f), Color::Hex(0xF0185A, 0.5f),
                                 Color::Hex(0x4A6BFF)};

}  // namespace

const CueColours& For(PlayerSettings::ColourVision vision) {
    switch (vision) {
        case PlayerSettings::ColourVision::RedGreen:
            return RED_GREEN;
        case PlayerSettings::ColourVision::BlueYellow:
            return BLUE_YELLOW;
        default:
            return USUAL;
    }
}

const CueColours& Current() { return For(PlayerSettings::GetColourVision()); }

}  // namespace pellora::CuePalette
