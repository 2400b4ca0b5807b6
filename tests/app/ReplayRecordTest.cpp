// The record's lines: every kind written reads back as it was, a last line that a kill cut short
// is left out, and anything else that is not a record's line is named by its number.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/replay/ReplayRecord.h"

namespace pellora {
namespace {

// The values are picked so that a loss on the way through text shows. Read through a double, the
// seed would round up to 18446744073709551616, 59 more than it is.
ReplayStart SomeStart() {
    ReplayStart s;
    s.version = "1.2.3";
    s.level = 12;
    s.levelHash = HashText("level");
    s.seed = 18446744073709551557ULL;  // above what a double holds exactly
    s.screenWidth = 800;
    s.screenHeight = 480;
    s.dpi = 96.0f;
    s.language = "ru";
    // The round trip compares times with EXPECT_EQ, without tolerance, so the digits count:
    // written with six of them this one would come back as 12.3457 and fail.
    s.time = 12.345678901234567;
    s.unscaledTime = 99.00000000000001;
    s.frameCount = 4242;
    s.pointer = {0.1f, 333.3f};
    s.musicPlaying = true;
    s.prefs = {{"CrystalsCount", 7}, {"Level12Stars", 2}};
    return s;
}

// Fills only what an input line needs. The other fields keep their defaults, and the round trip
// compares several of those too.
ReplayLine Input(int64_t step, InputEvent e) {
    ReplayLine l;
    l.kind = ReplayLine::Kind::Input;
    l.step = step;
    l.input = std::move(e);
    return l;
}

TEST(ReplayRecord, EveryLineReadsBackAsWritten) {
    const ReplayStart start = SomeStart();
    // Steps may repeat but not go back, since ParseReplay refuses a step lower than the one
    // before. The two lines at step 3 show that equal steps are accepted.
    std::vector<ReplayLine> lines = {
        Input(0, InputEvent::PointerMove({1.5f, 2.25f})),
        Input(1, InputEvent::PointerDown({0.1f, 0.2f}, 1)),
        Input(2, InputEvent::PointerUp({3.0f, 4.0f})),
        Input(3, InputEvent::KeyDown("J")),
        Input(3, InputEvent::KeyUp("Escape")),
        Input(4, InputEvent::TouchBegin(2, {5.0f, 6.0f})),
        Input(5, InputEvent::TouchMove(2, {7.0f, 8.0f})),
        Input(6, InputEvent::TouchEnd(2, {9.0f, 10.0f})),
        Input(7, InputEvent::TouchCancel(3, {11.0f, 12.0f})),
        Input(8, InputEvent::Wheel({13.0f, 14.0f}, {0.0f, -1.5f})),
        Input(9, InputEvent::FullScreenChanged(true)),
    };
    ReplayLine screen;
    screen.kind = ReplayLine::Kind::Screen;
    screen.step = 10;
    screen.width = 640;
    screen.height = 360;
    ReplayLine pause;
    pause.kind = ReplayLine::Kind::Pause;
    pause.step = 11;
    ReplayLine check;
    check.kind = ReplayLine::Kind::Check;
    check.step = 300;
    check.check = {0xfedcba9876543210ULL, 150, 20, 3, 5, 11, 4};
    // The kind is left at the default of a fresh ReplayLine: this line holds nothing but its step.
    ReplayLine mark;
    mark.step = 360;
    ReplayLine end;
    end.kind = ReplayLine::Kind::End;
    end.step = 400;
    end.end = "win";
    end.stars = 3;
    end.wave = 20;
    end.check = {0x1ULL, 10, 19, 20, 0, 0, 6};
    // Pushed in step order, 10, 11, 300, 360, 400, with the end last, because any line after the
    // end is refused.
    for (const ReplayLine& l : {screen, pause, check, mark, end}) lines.push_back(l);

    // No separator is added between the pieces, so StartLine and RecordLine must each finish their
    // own line with a newline.
    std::string text = StartLine(start);
    for (const ReplayLine& l : lines) text += RecordLine(l);
    const ReplayRecord read = ParseReplay(text);

    EXPECT_EQ(read.start.version, start.version);
    EXPECT_EQ(read.start.seed, start.seed);
    EXPECT_EQ(read.start.time, start.time);
    EXPECT_EQ(read.start.unscaledTime, start.unscaledTime);
    EXPECT_EQ(read.start.frameCount, start.frameCount);
    EXPECT_EQ(read.start.pointer, start.pointer);
    EXPECT_EQ(read.start.prefs, start.prefs);
    EXPECT_EQ(read.start.language, "ru");
    EXPECT_TRUE(read.start.musicPlaying);
    // Fatal, because the loop below indexes read.lines with positions taken from lines.
    ASSERT_EQ(read.lines.size(), lines.size());
    // The same fields are compared whatever the kind of line, so a field that a kind does not use
    // has to come back at its default, not with something left from the line before.
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(RecordLine(lines[i]));
        const ReplayLine& a = lines[i];
        const ReplayLine& b = read.lines[i];
        EXPECT_EQ(b.kind, a.kind);
        EXPECT_EQ(b.step, a.step);
        EXPECT_EQ(b.input.type, a.input.type);
        EXPECT_EQ(b.input.position, a.input.position);
        EXPECT_EQ(b.input.button, a.input.button);
        EXPECT_EQ(b.input.fingerId, a.input.fingerId);
        EXPECT_EQ(b.input.key, a.input.key);
        EXPECT_EQ(b.input.scroll, a.input.scroll);
        EXPECT_EQ(b.input.fullScreen, a.input.fullScreen);
        EXPECT_EQ(b.width, a.width);
        EXPECT_EQ(b.check, a.check);
        EXPECT_EQ(b.end, a.end);
        EXPECT_EQ(b.stars, a.stars);
    }
    EXPECT_EQ(read.LastStep(), 400);
    ASSERT_NE(read.End(), nullptr);
    // The end line carries a check as well, with 10 where this one has 150. LastCheck is therefore
    // expected to give the Check line of step 300 and not the end.
    EXPECT_EQ(read.LastCheck()->check.gold, 150);
}

// The second line stops inside its array and has no newline, as a kill in the middle of a write
// leaves it. ParseReplay drops it without throwing, so step 5 is the last and there is no end. A
// broken line that does finish with a newline is an error, as the next test shows.
TEST(ReplayRecord, ALastLineCutShortIsLeftOut) {
    const std::string text = StartLine(SomeStart()) + "{\"s\":5}\n{\"s\":6,\"down\":[1,";
    const ReplayRecord read = ParseReplay(text);
    ASSERT_EQ(read.lines.size(), 1u);
    EXPECT_EQ(read.LastStep(), 5);
    EXPECT_EQ(read.End(), nullptr);
}

TEST(ReplayRecord, LinesThatAreNotARecordsAreNamed) {
    const std::string start = StartLine(SomeStart());
    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"", "no start line"},
        {"{\"s\":0}\n", "line 1: not the start"},
        {"{\"replay\":2}\n", "line 1: a record of another format"},
        {"{\"replay\":1,\"version\":\"1\"}\n", "line 1: the start line is incomplete"},
        {start + "not json\n", "line 2: not JSON"},
        {start + "{\"down\":[1,2]}\n", "line 2: no step"},
        {start + "{\"s\":9}\n{\"s\":8}\n", "line 3: step 8 comes after a later one"},
        {start + "{\"s\":1,\"key_down\":\"NoSuchKey\"}\n", "line 2: key_down needs a key name"},
        {start + "{\"s\":1,\"move\":[1e300,0]}\n", "line 2: move is out of range"},
        {start + "{\"s\":1,\"end\":\"draw\"}\n", "line 2: end needs win, loss or left"},
        {start + "{\"s\":1,\"end\":\"win\"}\n{\"s\":2}\n", "line 3: a line after the end"},
        {start + "{\"s\":1,\"check\":\"xyz\"}\n", "line 2: check needs a hash"},
        {start + "{\"s\":1,\"dance\":true}\n", "line 2: not a line of a record"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            ParseReplay(c.text);
            // Reached only when nothing was thrown. The failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << "read as a record";
        } catch (const ReplayFormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace pellora
