#pragma once

// The game's usage events, with their fixed event and parameter names, sent to the analytics of
// the current services. Sending never fails from the game's side: with no services installed, or
// a sink that throws, the event is dropped.

#include <cstdint>

namespace pellora {

class AnalyticsHelper {
public:
    static void LevelStart(int32_t number);
    static void LevelFail(int32_t number, int32_t wave, int32_t lives);
    static void LevelComplete(int32_t number, int32_t lives, int32_t gold);
    static void DeveloperRateUsDone(bool result);
    static void DeveloperCommunityScreenDone(bool result);
    static void RateUsClicked(int32_t levelProgress);
    static void ShareClicked(int32_t levelProgress);
};

}  // namespace pellora
