#include "ui/WaveWarning.h"

#include "ui/UiText.h"

namespace pellora {

WaveWarning WarningFor(WaveType type, int32_t number, int32_t maxWave, bool endless) {
    if (type == WaveType::StrongSlow || type == WaveType::FastAndStrong) return WaveWarning::StrongEnemy;
    if (!endless && number >= 1 && number == maxWave) return WaveWarning::LastWave;
    return WaveWarning::None;
}

std::string BannerWarningText(WaveWarning warning) {
    switch (warning) {
        case WaveWarning::StrongEnemy:
            return UiText::Localised("warning_strong");
        case WaveWarning::LastWave:
            return UiText::Localised("warning_last");
        case WaveWarning::None:
            break;
    }
    return {};
}

std::string NextWarningText(WaveWarning warning) {
    switch (warning) {
        case WaveWarning::StrongEnemy:
            return UiText::Localised("warning_next_strong");
        case WaveWarning::LastWave:
            return UiText::Localised("warning_next_last");
        case WaveWarning::None:
            break;
    }
    return {};
}

}  // namespace pellora
