/*
 * Reads and writes the player's progress in the preference store, sorting keys into single values,
 * per-level values and totals. Each call checks the kind of its key and throws GameDataError when
 * the overload does not suit it. Totals are not stored: they are summed from the per-level records
 * when first read and held in CachedTotals, and writing a higher record drops the total it feeds.
 * Totals() ties that cache to one store instance.
 */
#include "vocabulary/GameData.h"

#include <algorithm>
#include <limits>

#include "platform/services/Services.h"
#include "platform/storage/Prefs.h"

namespace pellora {

namespace {

constexpr const char* READ_ONLY = "This property is read only";
constexpr const char* NEED_LEVEL = "Need additionalData. Try GetData(DataKey key, int additionalData) method";
constexpr const char* NO_LEVEL = "Try GetData(DataKey key) method";

// Both ends are included in the sums. A per-level record outside these ranges can still be stored
// and read, but no total counts it.
constexpr int32_t FIRST_CAMPAIGN_LEVEL = 1;
constexpr int32_t LAST_CAMPAIGN_LEVEL = 100;
constexpr int32_t FIRST_SURVIVAL_LEVEL = 1001;
constexpr int32_t LAST_SURVIVAL_LEVEL = 1020;

Prefs& Store() { return Services::Current().GetPrefs(); }

struct SingleKey {
    const char* name;
    int32_t defaultValue;
    bool raiseOnly;
};

// The single-value keys: stored under the member's own name.
const SingleKey* FindSingleKey(DataKey key) {
    static const SingleKey LEVEL_FINISHED{"LevelFinished", 0, true};
    static const SingleKey RATE_US_SHOWED{"DeveloperRateUsShowed", 0, true};
    static const SingleKey COMMUNITY_SHOWED{"DeveloperCommunityJoinShowed", 0, true};
    static const SingleKey SOUND_ON{"SoundOn", 1, false};
    // The default is one below the first survival level, 1001, so writing 1000 or less to a store
    // without this key is ignored.
    static const SingleKey LEVEL_FINISHED_SURVIVAL{"LevelFinishedSurvival", 1000, true};
    static const SingleKey CRYSTALS_COUNT{"CrystalsCount", 0, false};
    switch (key) {
        case DataKey::LevelFinished:
            return &LEVEL_FINISHED;
        case DataKey::DeveloperRateUsShowed:
            return &RATE_US_SHOWED;
        case DataKey::DeveloperCommunityJoinShowed:
            return &COMMUNITY_SHOWED;
        case DataKey::SoundOn:
            return &SOUND_ON;
        case DataKey::LevelFinishedSurvival:
            return &LEVEL_FINISHED_SURVIVAL;
        case DataKey::CrystalsCount:
            return &CRYSTALS_COUNT;
        // Per-level keys, totals and numbers without a member end here; the callers tell them
        // apart.
        default:
            return nullptr;
    }
}

bool IsPerLevel(DataKey key) { return key == DataKey::LevelStars || key == DataKey::SurvivalLevelWaves; }
bool IsTotal(DataKey key) { return key == DataKey::TotalStars || key == DataKey::TotalSurvivalLevelWaves; }

// LevelStars with level 7 is stored as "LevelStars7"; with another pattern, records already saved
// would no longer be found.
std::string PerLevelKey(DataKey key, int32_t level) {
    return (key == DataKey::LevelStars ? "LevelStars" : "SurvivalLevelWaves") + std::to_string(level);
}

[[noreturn]] void UnknownKey(DataKey key) {
    throw GameDataError("Unknown data key " + std::to_string(static_cast<int32_t>(key)));
}

// A hand-edited store could hold values whose sum leaves the int range; clamp instead of overflowing.
int32_t Clamped(int64_t sum) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

void GameData::ResetCache() { Services::Current().Module<CachedTotals>() = CachedTotals{}; }

GameData::CachedTotals& GameData::Totals() {
    CachedTotals& totals = Services::Current().Module<CachedTotals>();
    const uint64_t store = Store().InstanceId();
    // Another store means other progress, so both totals go back to -1 and the cache takes the new
    // store's id. Without this, a total summed from the former store would still be served.
    if (totals.store != store) totals = CachedTotals{-1, -1, store};
    return totals;
}

int32_t GameData::GetData(DataKey key) {
    if (const SingleKey* single = FindSingleKey(key))
        return Store().GetInt(single->name, single->defaultValue);
    if (IsPerLevel(key)) throw GameDataError(NEED_LEVEL);
    const CachedTotals& totals = Totals();
    if (key == DataKey::TotalStars)
        return totals.totalStarsSavedValue == -1 ? CalculateTotalStars() : totals.totalStarsSavedValue;
    if (key == DataKey::TotalSurvivalLevelWaves)
        return totals.totalSurvivalWavesSavedValue == -1 ? CalculateTotalSurvivalWaves()
                                                         : totals.totalSurvivalWavesSavedValue;
    // Only a number without a member gets this far, such as 8.
    UnknownKey(key);
}

int32_t GameData::GetData(DataKey key, int32_t additionalData) {
    if (!IsPerLevel(key)) throw GameDataError(NO_LEVEL);
    return Store().GetInt(PerLevelKey(key, additionalData), 0);
}

void GameData::SetData(DataKey key, int32_t value) {
    if (IsTotal(key)) throw GameDataError(READ_ONLY);
    if (IsPerLevel(key)) throw GameDataError(NEED_LEVEL);
    const SingleKey* single = FindSingleKey(key);
    if (!single) UnknownKey(key);
    if (single->raiseOnly && GetData(key) >= value) return;
    // A record that only rises keeps the higher value when another game saved it meanwhile.
    if (single->raiseOnly)
        Store().RaiseInt(single->name, value);
    else
        Store().SetInt(single->name, value);
}

void GameData::SetData(DataKey key, int32_t additionalData, int32_t value) {
    if (!IsPerLevel(key)) throw GameDataError(NO_LEVEL);
    // A level without a record reads as 0, so a result of 0 creates no key and leaves the cached
    // total alone.
    if (GetData(key, additionalData) >= value) return;
    // This must stay a reference: the -1 set below has to reach the cache itself for the next
    // GetData to sum again. Only the total fed by this key is dropped; the other stays valid.
    CachedTotals& totals = Totals();
    Store().RaiseInt(PerLevelKey(key, additionalData), value);
    if (key == DataKey::LevelStars)
        totals.totalStarsSavedValue = -1;
    else
        totals.totalSurvivalWavesSavedValue = -1;
}

int32_t GameData::CalculateTotalStars() {
    // Sixty-four bits, since 100 records of 2,147,483,647 add up to 214,748,364,700 before Clamped
    // brings the sum back into range.
    int64_t sum = 0;
    for (int32_t n = FIRST_CAMPAIGN_LEVEL; n <= LAST_CAMPAIGN_LEVEL; ++n)
        sum += GetData(DataKey::LevelStars, n);
    return Totals().totalStarsSavedValue = Clamped(sum);
}

int32_t GameData::CalculateTotalSurvivalWaves() {
    int64_t sum = 0;
    for (int32_t n = FIRST_SURVIVAL_LEVEL; n <= LAST_SURVIVAL_LEVEL; ++n)
        sum += GetData(DataKey::SurvivalLevelWaves, n);
    return Totals().totalSurvivalWavesSavedValue = Clamped(sum);
}

}  // namespace pellora
