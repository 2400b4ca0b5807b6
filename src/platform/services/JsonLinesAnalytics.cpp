/*
 * Turns each event into one line of JSON and appends it to a file. Send stamps the event with the
 * current UTC time, has Line build the text and passes it to FileIO::Append. A failure, whether
 * returned or thrown, sets a shared flag that keeps the log to one warning until a write succeeds.
 */
#include "platform/services/JsonLinesAnalytics.h"

#include <ctime>

#include "platform/core/Log.h"
#include "platform/storage/FileIO.h"
#include "platform/storage/Json.h"

namespace pellora {

namespace {

std::string UtcNow() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return stamp;
}

}  // namespace

JsonLinesAnalytics::JsonLinesAnalytics(const std::filesystem::path& dataFolder)
    : _file(dataFolder / FILE_NAME) {}

std::string JsonLinesAnalytics::Line(const AnalyticsEvent& event, const std::string& time) {
    OrderedJson parameters = OrderedJson::object();
    for (const auto& p : event.parameters) {
        // A value that is not a bool must be an int32_t; std::get throws on anything else, and
        // Send then drops the event.
        if (const bool* b = std::get_if<bool>(&p.value))
            parameters[p.name] = *b;
        else
            parameters[p.name] = std::get<int32_t>(p.value);
    }
    OrderedJson line = OrderedJson::object();
    line["time"] = time;
    line["event"] = ToString(event.kind);
    line["name"] = event.name;
    line["parameters"] = std::move(parameters);
    // Names come from the game's code; should one ever be broken UTF-8, write it mangled, not throw.
    return line.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

void JsonLinesAnalytics::Send(const AnalyticsEvent& event) {
    try {
        // JSON escapes line breaks inside strings, so the one added here is the only one in the
        // record.
        IoResult written = FileIO::Append(_file, Line(event, UtcNow()) + "\n");
        if (written) {
            _failing = false;
            return;
        }
        if (!_failing) Log::Warning("analytics: event dropped (" + written.error + ")");
    } catch (const std::exception& e) {
        if (!_failing) Log::Warning(std::string("analytics: event dropped (") + e.what() + ")");
    }
    // Reached only after a failure, since success has already returned.
    _failing = true;
}

}  // namespace pellora
