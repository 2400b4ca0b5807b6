/*
 * Chooses at most one warning for a wave and turns it into localised text.
 */
#include "ui/WaveWarning.h"

#include "ui/UiText.h"

namespace pellora {

WaveWarning WarningFor(WaveType type, int32_t number, int32_t maxWave, bool endless) {
    if (type == WaveType::StrongSlow || type == WaveType::FastAndStrong) return WaveWarning::StrongEnemy;
    // Without the lower bound, wave 0 of a level whose maxWave is 0 would count as its last.
    if (!endless && number >= 1 && number == maxWave) return WaveWarning::LastWave;
    return WaveWarning::None;
}

std::string WarningText(WaveWarning warning, bool ahead) {
    const char* key = nullptr;
    if (warning == WaveWarning::StrongEnemy) key = ahead ? "warning_next_strong" : "warning_strong";
    if (warning == WaveWarning::LastWave) key = ahead ? "warning_next_last" : "warning_last";
    // None leaves key null, so no lookup is made.
    return key ? UiText::Localised(key) : std::string();
}

}  // namespace pellora
