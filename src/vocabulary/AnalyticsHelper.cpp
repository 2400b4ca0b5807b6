/*
 * Builds each usage event from a kind, a name and a list of named values, and passes it to Send,
 * the one place here that reaches the services. Level events carry the level number inside their
 * name, while the prompt and button events are of the Custom kind with a fixed name and put their
 * figure in a value.
 */
#include "vocabulary/AnalyticsHelper.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/services/IAnalytics.h"
#include "platform/services/Services.h"

namespace pellora {

namespace {

// The number is not padded: level 7 gives "Level7" and survival level 1001 gives "Level1001".
std::string LevelName(int32_t number) { return "Level" + std::to_string(number); }

void Send(const AnalyticsEvent& event) {
    // Checked before Current() is asked for, so the game can report events with no services set
    // up.
    if (!Services::IsInstalled()) return;
    try {
        // The try covers fetching the analytics as well as sending; a std::exception from either
        // ends as a warning with the event and the reason.
        Services::Current().GetAnalytics().Send(event);
    } catch (const std::exception& e) {
        Log::Warning("analytics: " + ToString(event) + " dropped: " + e.what());
    }
}

}  // namespace

void AnalyticsHelper::LevelStart(int32_t number) {
    Send({AnalyticsEventKind::LevelStart, LevelName(number), {}});
}

void AnalyticsHelper::LevelFail(int32_t number, int32_t wave, int32_t lives) {
    Send({AnalyticsEventKind::LevelFail, LevelName(number), {{"wave", wave}, {"lives", lives}}});
}

void AnalyticsHelper::LevelComplete(int32_t number, int32_t lives, int32_t gold) {
    Send({AnalyticsEventKind::LevelComplete, LevelName(number), {{"lives", lives}, {"gold", gold}}});
}

void AnalyticsHelper::DeveloperRateUsDone(bool result) {
    Send({AnalyticsEventKind::Custom, "developer_rate_us_done", {{"success", result}}});
}

void AnalyticsHelper::DeveloperCommunityScreenDone(bool result) {
    Send({AnalyticsEventKind::Custom, "developer_community_done", {{"success", result}}});
}

void AnalyticsHelper::RateUsClicked(int32_t levelProgress) {
    Send({AnalyticsEventKind::Custom, "rate_us_clicked", {{"level_progress", levelProgress}}});
}

void AnalyticsHelper::ShareClicked(int32_t levelProgress) {
    Send({AnalyticsEventKind::Custom, "share_clicked", {{"level_progress", levelProgress}}});
}

}  // namespace pellora
