#pragma once

// The desktop's analytics: each event becomes one JSON line appended to analytics.jsonl in the
// data folder, and nothing leaves the machine. A line looks like
//   {"time":"2025-01-31T12:00:00Z","event":"level_fail","name":"Level12","parameters":{"wave":3,"lives":17}}
// with the parameters in the order they were sent. A failed write drops the event; the log says so
// once until writing works again.

#include <filesystem>

#include "platform/services/IAnalytics.h"

namespace pellora {

class JsonLinesAnalytics : public IAnalytics {
public:
    static constexpr const char* FILE_NAME = "analytics.jsonl";

    explicit JsonLinesAnalytics(const std::filesystem::path& dataFolder);

    void Send(const AnalyticsEvent& event) override;

    const std::filesystem::path& FilePath() const { return _file; }
    // The line written for an event at a time (UTC, ISO 8601), without the line break.
    static std::string Line(const AnalyticsEvent& event, const std::string& time);

private:
    std::filesystem::path _file;
    bool _failing = false;
};

}  // namespace pellora
