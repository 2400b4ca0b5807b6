/*
 * Holds the table of commands and serves it to the usage text and the dispatcher. The order of the
 * rows is the order in which the usage prints them. The table is a constant with static storage,
 * so the span and the pointers handed out stay valid for the whole run and nobody has to free
 * them.
 */
#include "app/Command.h"

#include <array>

#include "app/BotCommand.h"
#include "app/CheckLevelsCommand.h"
#include "app/EditorCommand.h"
#include "app/PlayCommand.h"
#include "app/ReplayCommand.h"
#include "app/ScreenshotCommand.h"
#include "app/WavesCommand.h"

namespace pellora {

namespace {

// A new command is one row here and a file of its own.
constexpr std::array COMMANDS = {
    Command{"waves", "LEVEL", "print the wave table of a level as JSON", &RunWavesCommand},
    Command{"editor", "[LEVEL]",
            "the level editor in a window, on that level or a blank one; also --size WxH, --out FILE, "
            "--window WxH, --data-dir DIR",
            &RunEditorCommand},
    Command{"check-levels", "[DIR]", "check level files, one line per problem", &RunCheckLevelsCommand},
    Command{"play", "LEVEL --script FILE|-",
            "play a level headless from a script of input actions; also --data-dir DIR, --seed N, "
            "--dt SECONDS, --dev, --screen WxH, --lang CODE",
            &RunPlayCommand},
    Command{"replay", "FILE [--verify] [--watch]",
            "play a game's record headless with play's event lines and a last result line; --verify "
            "prints only that line and exits 1 unless every check of the record holds; --watch shows it "
            "in a window",
            &RunReplayCommand},
    Command{"bot", "LEVEL...|all|campaign|survival",
            "a built-in player plays levels headless and reports each result; also --seed N, --data-dir DIR, "
            "--waves, --jobs N, --player expert|beginner",
            &RunBotCommand},
    Command{"screenshot", "LEVEL --out DIR",
            "a picture of a level as it opens, written as a PNG into DIR; also --size WxH, --transparent",
            &RunScreenshotCommand},
};

}  // namespace

std::span<const Command> Commands() { return COMMANDS; }

// The match is exact and case-sensitive: "bot" finds its row, while "Bot" or "--level" gives
// nullptr, which the dispatcher takes as a start of the game itself.
const Command* FindCommand(std::string_view name) {
    // Loops by reference because the address of the row is returned; the address of a loop copy
    // would dangle.
    for (const Command& command : COMMANDS) {
        if (command.name == name) return &command;
    }
    return nullptr;
}

}  // namespace pellora
