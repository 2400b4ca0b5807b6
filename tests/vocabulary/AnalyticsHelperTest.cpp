/*
 * Checks that the analytics helpers turn a call into exactly one event with the right kind, name
 * and ordered parameters, and that a failing service does not reach the caller. The helpers take
 * no service argument and use whichever services are installed, so a test creates TestServices
 * first and reads the recorded events from it afterwards. The failure test installs a second set
 * whose analytics throws, and reads the log instead.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/services/TestServices.h"
#include "vocabulary/AnalyticsHelper.h"

namespace pellora {
namespace {

struct Sent {
    const char* call;
    std::function<void()> run;
    AnalyticsEvent expected;
};

TEST(AnalyticsHelper, SendsEachEventWithItsNamesInOrder) {
    using K = AnalyticsEventKind;
    const Sent cases[] = {
        {"LevelStart(12)", [] { AnalyticsHelper::LevelStart(12); }, {K::LevelStart, "Level12", {}}},
        {"LevelStart(1005)", [] { AnalyticsHelper::LevelStart(1005); }, {K::LevelStart, "Level1005", {}}},
        {"LevelFail(12, 3, 17)",
         [] { AnalyticsHelper::LevelFail(12, 3, 17); },
         {K::LevelFail, "Level12", {{"wave", 3}, {"lives", 17}}}},
        {"LevelComplete(1005, -2, 340)",
         [] { AnalyticsHelper::LevelComplete(1005, -2, 340); },
         {K::LevelComplete, "Level1005", {{"lives", -2}, {"gold", 340}}}},
        {"DeveloperRateUsDone(true)",
         [] { AnalyticsHelper::DeveloperRateUsDone(true); },
         {K::Custom, "developer_rate_us_done", {{"success", true}}}},
        {"DeveloperRateUsDone(false)",
         [] { AnalyticsHelper::DeveloperRateUsDone(false); },
         {K::Custom, "developer_rate_us_done", {{"success", false}}}},
        {"DeveloperCommunityScreenDone(true)",
         [] { AnalyticsHelper::DeveloperCommunityScreenDone(true); },
         {K::Custom, "developer_community_done", {{"success", true}}}},
        {"RateUsClicked(42)",
         [] { AnalyticsHelper::RateUsClicked(42); },
         {K::Custom, "rate_us_clicked", {{"level_progress", 42}}}},
        {"ShareClicked(0)",
         [] { AnalyticsHelper::ShareClicked(0); },
         {K::Custom, "share_clicked", {{"level_progress", 0}}}},
    };
    for (const auto& c : cases) {
        // A fresh recorder for each row, so that the count of one and index 0 refer to this call
        // alone.
        TestServices services;
        c.run();
        ASSERT_EQ(services.Analytics().Events().size(), 1u) << c.call;
        EXPECT_EQ(services.Analytics().Events()[0], c.expected) << c.call;
    }
}

TEST(AnalyticsHelper, ParameterValuesKeepTheirTypes) {
    TestServices services;
    AnalyticsHelper::DeveloperCommunityScreenDone(false);
    AnalyticsHelper::RateUsClicked(1);
    const auto& events = services.Analytics().Events();
    ASSERT_EQ(events.size(), 2u);
    // This looks at the type the variant holds, not only its value, so a flag sent as the integer
    // 0 would fail.
    EXPECT_TRUE(std::holds_alternative<bool>(events[0].parameters[0].value));
    EXPECT_TRUE(std::holds_alternative<int32_t>(events[1].parameters[0].value));
}

class ThrowingAnalytics : public IAnalytics {
public:
    void Send(const AnalyticsEvent&) override { throw std::runtime_error("service down"); }
};

TEST(AnalyticsHelper, SendingNeverFailsForTheGame) {
    TestServices services;
    ThrowingAnalytics broken;
    Services context(services.GetApplication(), services.GetPrefs(), broken, services.GetLocalisation());
    // Locals are destroyed in reverse order, so the installation ends before the context and the
    // throwing service behind it are gone.
    ScopedServices installed(context);
    LogCapture log;
    EXPECT_NO_THROW(AnalyticsHelper::LevelFail(3, 1, 0));
    // The log line carries the event's name, its parameters and the exception's text, so a dropped
    // event can still be traced.
    EXPECT_TRUE(log.Contains("analytics: level_fail Level3 {wave: 1, lives: 0} dropped: service down"));
}

}  // namespace
}  // namespace pellora
