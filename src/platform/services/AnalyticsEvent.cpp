/*
 * Builds the one-line text form of an analytics event: the kind's fixed name, a space, the event's
 * name, then the parameters in their stored order, which PrintTo writes to a stream.
 */
#include <ostream>

#include "platform/services/IAnalytics.h"

namespace pellora {

const char* ToString(AnalyticsEventKind kind) {
    switch (kind) {
        case AnalyticsEventKind::LevelStart:
            return "level_start";
        case AnalyticsEventKind::LevelFail:
            return "level_fail";
        case AnalyticsEventKind::LevelComplete:
            return "level_complete";
        case AnalyticsEventKind::Custom:
            return "custom";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "custom";
}

std::string ToString(const AnalyticsEvent& event) {
    std::string text = std::string(ToString(event.kind)) + " " + event.name;
    // Without parameters the line ends after the name, with no empty braces.
    if (event.parameters.empty()) return text;
    text += " {";
    for (size_t i = 0; i < event.parameters.size(); ++i) {
        const auto& p = event.parameters[i];
        if (i > 0) text += ", ";
        text += p.name + ": ";
        if (const bool* b = std::get_if<bool>(&p.value))
            text += *b ? "true" : "false";
        else
            text += std::to_string(std::get<int32_t>(p.value));
    }
    return text + "}";
}

void PrintTo(const AnalyticsEvent& event, std::ostream* out) { *out << ToString(event); }

}  // namespace pellora
