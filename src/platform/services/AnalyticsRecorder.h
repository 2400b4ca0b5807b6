#pragma once

// Keeps every event in memory, in the order sent; the analytics of tests and headless runs.

#include <vector>

#include "platform/services/IAnalytics.h"

namespace pellora {

class AnalyticsRecorder : public IAnalytics {
public:
    void Send(const AnalyticsEvent& event) override { _events.push_back(event); }

    const std::vector<AnalyticsEvent>& Events() const { return _events; }
    void Clear() { _events.clear(); }

private:
    std::vector<AnalyticsEvent> _events;
};

}  // namespace pellora
