#pragma once

// Medals for how far a survival run went: at waves 10, 20, 30 and 40, which the rules' health
// curve leaves within reach (the built-in player's records lie between 15 and 45 waves), where
// wave 100 is not.

#include <array>
#include <cstdint>
#include <string>

namespace pellora {

class SurvivalMedals {
public:
    SurvivalMedals() = delete;

    static constexpr std::array<int32_t, 4> WAVES = {10, 20, 30, 40};

    // 0 (none) to 4: the medals a run of that many waves has earned.
    static int32_t Earned(int32_t waves);
    // The wave of the next medal, or 0 when all are earned.
    static int32_t NextAt(int32_t waves);
    // Locale key of a medal's name, "medal_1" (bronze) to "medal_4" (diamond).
    static std::string NameKey(int32_t medal);
};

}  // namespace pellora
