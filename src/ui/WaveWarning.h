#pragma once

// The waves the rules make strong, announced ahead: those of the strong enemies that come alone
// or nearly (the slow strong one, the fast strong ones) and the last wave of a campaign level.

#include <cstdint>
#include <string>

#include "vocabulary/Enums.h"

namespace pellora {

enum class WaveWarning { None, StrongEnemy, LastWave };

// The warning of wave number of maxWave (endless levels have no last wave); a strong enemy
// outweighs the last wave.
WaveWarning WarningFor(WaveType type, int32_t number, int32_t maxWave, bool endless);
// What the banner says while the wave comes in, or (ahead) what the next-wave line says before it;
// empty for none.
std::string WarningText(WaveWarning warning, bool ahead);

}  // namespace pellora
