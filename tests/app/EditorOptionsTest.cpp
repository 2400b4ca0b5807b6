// The editor's command line: a level to open or none, the window and data folder, nothing else.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ArgParse.h"
#include "app/EditorCommand.h"

namespace pellora {
namespace {

GameOptions Parse(const std::vector<std::string>& args) { return ParseEditorOptions(CommandArgs(args)); }

TEST(EditorOptions, ALevelOrABlankOneWithTheWindowAndDataFolder) {
    const GameOptions blank = Parse({});
    EXPECT_TRUE(blank.editor);
    EXPECT_FALSE(blank.level.has_value());
    const GameOptions twelve = Parse({"12", "--window", "900x700", "--data-dir", "/tmp/e"});
    EXPECT_EQ(twelve.level, 12);
    EXPECT_EQ(twelve.windowWidth, 900);
    EXPECT_EQ(twelve.dataDir, std::filesystem::path("/tmp/e"));
    EXPECT_EQ(Parse({"1020"}).level, 1020);
}

TEST(EditorOptions, WhatTheEditorHasNoUseForIsAMistake) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"0"}, {"101"}, {"twelve"}, {"12", "13"}, {"--level", "12"}, {"--dev"}, {"--seed", "3"}, {"--fullscreen"}}) {
        SCOPED_TRACE(args.front());
        EXPECT_THROW(Parse(args), UsageError);
    }
}

}  // namespace
}  // namespace pellora
