/*
 * Checks which log lines reach stderr and which reach a LogCapture. The stderr level filters
 * stderr alone, while a live capture receives lines of every level, and IsWritten must answer yes
 * if either would take the line. The level is shared by the process, so the fixture saves and
 * restores it around each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Log.h"

namespace pellora {
namespace {

// Puts the stderr level back whatever a test sets.
class LogTest : public ::testing::Test {
protected:
    void SetUp() override { _saved = Log::StderrLevel(); }
    void TearDown() override { Log::SetStderrLevel(_saved); }

private:
    LogLevel _saved = LogLevel::Warning;
};

TEST_F(LogTest, StderrShowsFromItsLevelUpWhileACaptureHearsEveryLevel) {
    struct Case {
        LogLevel stderrLevel;
        std::string shown;
    };
    // Each row lowers the level by one step and so adds one line in front. Info lines carry no
    // prefix, unlike the other three.
    const Case cases[] = {
        {LogLevel::Warning, "warning: w\nerror: e\n"},
        {LogLevel::Info, "i\nwarning: w\nerror: e\n"},
        {LogLevel::Debug, "debug: d\ni\nwarning: w\nerror: e\n"},
    };
    for (const Case& c : cases) {
        Log::SetStderrLevel(c.stderrLevel);
        // A new capture for each row, so the count of four below starts from zero.
        LogCapture log;
        ::testing::internal::CaptureStderr();
        Log::Debug("d");
        Log::Info("i");
        Log::Warning("w");
        Log::Error("e");
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.shown);
        ASSERT_EQ(log.Lines().size(), 4u);
        // Index 0 is the debug line even in the Warning row, where stderr drops it.
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Debug);
        EXPECT_EQ(log.Lines()[0].text, "d");
        EXPECT_EQ(log.Lines()[3].level, LogLevel::Error);
    }
}

TEST_F(LogTest, ALineIsWrittenOnlyWhereSomeoneReadsIt) {
    Log::SetStderrLevel(LogLevel::Warning);
    EXPECT_FALSE(Log::IsWritten(LogLevel::Debug));
    EXPECT_FALSE(Log::IsWritten(LogLevel::Info));
    EXPECT_TRUE(Log::IsWritten(LogLevel::Warning));
    {
        LogCapture log;
        EXPECT_TRUE(Log::IsWritten(LogLevel::Debug)) << "a capture reads every level";
    }
    EXPECT_FALSE(Log::IsWritten(LogLevel::Info)) << "the capture is gone";
    // With no capture alive, the answer depends on the stderr level alone: Info itself passes,
    // Debug below it does not.
    Log::SetStderrLevel(LogLevel::Info);
    EXPECT_TRUE(Log::IsWritten(LogLevel::Info));
    EXPECT_FALSE(Log::IsWritten(LogLevel::Debug));
}

}  // namespace
}  // namespace pellora
