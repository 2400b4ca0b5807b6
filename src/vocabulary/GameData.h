#pragma once

// The player's progress: finished levels, stars, survival records, crystals and the sound switch,
// kept in the preference store of the current services. Progress only ever goes up: a write that
// would lower a finished level, a star count or a wave record is ignored. The two totals (all
// stars, all survival waves) are computed from the per-level values once and then served from a
// cache until a new record is written; the cache is an application module of the services, so it
// lasts the run and a new set of services (a test) starts without it.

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

    // The cached totals, kept by the services; -1: not computed yet.
    struct CachedTotals {
        int32_t totalStarsSavedValue = -1;
        int32_t totalSurvivalWavesSavedValue = -1;
        uint64_t store = 0;  // the instance of the store they were computed from
    };

private:
    static int32_t CalculateTotalStars();
    static int32_t CalculateTotalSurvivalWaves();
    // The totals, dropped first when the services now hold another store than the one they came from.
    static CachedTotals& Totals();
};

}  // namespace pellora
