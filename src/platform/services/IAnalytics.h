#pragma once

// The analytics event service: three standard level events (started, failed, completed), each
// with a level name, and custom events with an event name; all may carry parameters, kept in the
// order the caller gives them. Sending never fails and never blocks from the game's side: a sink
// that cannot deliver drops the event and says so in the log.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace pellora {

// Parameter values the game sends: integers and switches.
using AnalyticsValue = std::variant<int32_t, bool>;

struct AnalyticsParameter {
    std::string name;
    AnalyticsValue value;

    bool operator==(const AnalyticsParameter&) const = default;
};

using AnalyticsParameters = std::vector<AnalyticsParameter>;

enum class AnalyticsEventKind { LevelStart, LevelFail, LevelComplete, Custom };

struct AnalyticsEvent {
    AnalyticsEventKind kind = AnalyticsEventKind::Custom;
    // The level name of a level event, the event name of a custom one.
    std::string name;
    AnalyticsParameters parameters;

    bool operator==(const AnalyticsEvent&) const = default;
};

// "level_start", "level_fail", "level_complete", "custom".
const char* ToString(AnalyticsEventKind kind);
// One line for logs and test failures: level_fail Level12 {wave: 3, lives: 17}
std::string ToString(const AnalyticsEvent& event);
void PrintTo(const AnalyticsEvent& event, std::ostream* out);

class IAnalytics {
public:
    virtual ~IAnalytics() = default;

    // Delivers one event; must not throw.
    virtual void Send(const AnalyticsEvent& event) = 0;

    void LevelStart(std::string_view levelName, AnalyticsParameters parameters = {}) {
        Send({AnalyticsEventKind::LevelStart, std::string(levelName), std::move(parameters)});
    }
    void LevelFail(std::string_view levelName, AnalyticsParameters parameters = {}) {
        Send({AnalyticsEventKind::LevelFail, std::string(levelName), std::move(parameters)});
    }
    void LevelComplete(std::string_view levelName, AnalyticsParameters parameters = {}) {
        Send({AnalyticsEventKind::LevelComplete, std::string(levelName), std::move(parameters)});
    }
    void CustomEvent(std::string_view eventName, AnalyticsParameters parameters = {}) {
        Send({AnalyticsEventKind::Custom, std::string(eventName), std::move(parameters)});
    }
};

}  // namespace pellora
