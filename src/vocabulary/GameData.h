#pragma once

// The player's progress: finished levels, stars, survival records, crystals and the sound switch,
// kept in the preference store of the current services. Progress only ever goes up: a write that
// would lower a finished level, a star count or a wave record is ignored. The two totals (all
// stars, all survival waves) are computed from the per-level values once and then served from a
// cache until a new record is written.

#include <cstdint>
#include <stdexcept>
#include <string>

#include "vocabulary/Enums.h"

namespace pellora {

// A wrong use of the facade (a read-only key written, a per-level key without its level, ...).
class GameDataError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class GameData {
public:
    // A single value or a total.
    static int32_t GetData(DataKey key);
    // A per-level value (LevelStars, SurvivalLevelWaves) of level additionalData.
    static int32_t GetData(DataKey key, int32_t additionalData);
    static void SetData(DataKey key, int32_t value);
    static void SetData(DataKey key, int32_t additionalData, int32_t value);

    // Forgets the cached totals, as a new run of the program starts without them.
    static void ResetCache();

private:
    static int32_t CalculateTotalStars();
    static int32_t CalculateTotalSurvivalWaves();
    // Drops the totals when the services now hold another store than the one they came from.
    static void CheckCacheOwner();

    // -1: not computed yet.
    static int32_t s_totalStarsSavedValue;
    static int32_t s_totalSurvivalWavesSavedValue;
    static uint64_t s_cachedStore;
};

}  // namespace pellora
