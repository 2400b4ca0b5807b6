/*
 * Checks the two receivers of analytics events: one appends them as JSON lines to analytics.jsonl
 * in a folder, the other keeps them in a vector. The JSON side is tested from the inside out:
 * first the text of one line with a given time, then whole events written to a real file and
 * parsed back, then a folder that cannot be used. Both receivers are driven through calls such as
 * LevelStart and CustomEvent, so the kind, the name and the ordered parameters are what has to
 * arrive unchanged.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/Log.h"
#include "platform/services/AnalyticsRecorder.h"
#include "platform/services/JsonLinesAnalytics.h"
#include "platform/storage/Json.h"
#include "platform/storage/TemporaryFolder.h"

namespace pellora {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> ReadLines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The time is passed in, which lets the whole line be compared as text. "wave" comes before
// "lives" although the alphabet says otherwise, so a JSON object that sorts its keys would fail
// here.
TEST(JsonLinesAnalytics, LineKeepsTheParameterOrderAndTypes) {
    AnalyticsEvent fail{AnalyticsEventKind::LevelFail, "Level12", {{"wave", 3}, {"lives", 17}}};
    EXPECT_EQ(JsonLinesAnalytics::Line(fail, "2025-01-31T12:00:00Z"),
              R"({"time":"2025-01-31T12:00:00Z","event":"level_fail","name":"Level12",)"
              R"("parameters":{"wave":3,"lives":17}})");
    AnalyticsEvent custom{AnalyticsEventKind::Custom, "developer_rate_us_done", {{"success", false}}};
    EXPECT_EQ(
        JsonLinesAnalytics::Line(custom, "t"),
        R"({"time":"t","event":"custom","name":"developer_rate_us_done","parameters":{"success":false}})");
    AnalyticsEvent start{AnalyticsEventKind::LevelStart, "Level1005", {}};
    EXPECT_EQ(JsonLinesAnalytics::Line(start, "t"),
              R"({"time":"t","event":"level_start","name":"Level1005","parameters":{}})");
}

TEST(JsonLinesAnalytics, AppendsOneLinePerEventToTheDataFolder) {
    TemporaryFolder tmp;
    {
        JsonLinesAnalytics analytics(tmp.Path());
        analytics.LevelStart("Level3");
        analytics.LevelComplete("Level3", {{"lives", 20}, {"gold", 145}});
    }
    // Stands for a later run on the same folder. If opening truncated the file, one line would be
    // left instead of three.
    JsonLinesAnalytics later(tmp.Path());
    later.CustomEvent("share_clicked", {{"level_progress", 3}});

    auto lines = ReadLines(tmp.Path() / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 3u);
    std::string error;
    auto complete = ParseOrderedJson(lines[1], error);
    ASSERT_TRUE(complete) << error;
    EXPECT_EQ((*complete)["event"], "level_complete");
    EXPECT_EQ((*complete)["name"], "Level3");
    EXPECT_EQ((*complete)["parameters"].dump(), R"({"lives":20,"gold":145})");
    // UTC, to the second: 2025-01-31T12:00:00Z
    std::string time = (*complete)["time"];
    // Ten characters of date, the T, eight of time and the Z make 20; fractions of a second or an
    // offset would change the length.
    EXPECT_EQ(time.size(), 20u);
    EXPECT_EQ(time.back(), 'Z');
    auto share = ParseOrderedJson(lines[2], error);
    ASSERT_TRUE(share) << error;
    EXPECT_EQ((*share)["name"], "share_clicked");
}

TEST(JsonLinesAnalytics, AnUnwritableFolderDropsEventsQuietly) {
    TemporaryFolder tmp;
    // A plain file where the folder should be makes every write fail, whichever user runs the
    // test.
    std::ofstream(tmp.Path() / "blocked") << "x";
    JsonLinesAnalytics analytics(tmp.Path() / "blocked");
    // Capture begins after construction, so the single line expected below comes from the two
    // events.
    LogCapture log;
    EXPECT_NO_THROW(analytics.LevelStart("Level1"));
    EXPECT_NO_THROW(analytics.LevelStart("Level2"));
    // Said once, not once per event.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    EXPECT_TRUE(log.Lines()[0].text.starts_with("analytics: event dropped (")) << log.Lines()[0].text;
}

TEST(AnalyticsRecorder, KeepsEventsInOrder) {
    AnalyticsRecorder recorder;
    recorder.LevelStart("Level1");
    recorder.LevelFail("Level1", {{"wave", 2}, {"lives", 0}});
    recorder.CustomEvent("rate_us_clicked", {{"level_progress", 1}});
    const std::vector<AnalyticsEvent> expected{
        {AnalyticsEventKind::LevelStart, "Level1", {}},
        {AnalyticsEventKind::LevelFail, "Level1", {{"wave", 2}, {"lives", 0}}},
        {AnalyticsEventKind::Custom, "rate_us_clicked", {{"level_progress", 1}}},
    };
    EXPECT_EQ(recorder.Events(), expected);
    EXPECT_EQ(ToString(recorder.Events()[1]), "level_fail Level1 {wave: 2, lives: 0}");
}

}  // namespace
}  // namespace pellora
