/*
 * Compares a wave count with the ascending WAVES thresholds, where reaching one earns it: 20 waves
 * give 2 medals, the next at 30.
 */
#include "vocabulary/SurvivalMedals.h"

namespace pellora {

int32_t SurvivalMedals::Earned(int32_t waves) {
    int32_t medals = 0;
    for (int32_t at : WAVES) medals += waves >= at;
    return medals;
}

int32_t SurvivalMedals::NextAt(int32_t waves) {
    for (int32_t at : WAVES)
        if (waves < at) return at;
    return 0;
}

std::string SurvivalMedals::NameKey(int32_t medal) { return "medal_" + std::to_string(medal); }

}  // namespace pellora
