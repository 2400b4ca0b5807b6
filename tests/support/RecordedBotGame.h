#pragma once

// A level played to its end by the built-in player, headless, with the game's recorder in front
// of its pointer: a whole record, win or loss, of any length, made in the time the bot takes.

#include <cstdint>
#include <filesystem>
#include <memory>

#include "app/HeadlessSession.h"
#include "app/replay/GameRecorder.h"
#include "app/replay/ReplayFolder.h"
#include "bot/BotPlayer.h"

namespace pellora::test {

struct RecordedBotGame {
    BotResult result;
    std::filesystem::path file;
};

// Plays level with seed, keeping the progress and the record in dataDir.
inline RecordedBotGame PlayRecordedBotGame(int32_t level, uint64_t seed,
                                           const std::filesystem::path& dataDir) {
    std::unique_ptr<GameRecorder> recorder;
    HeadlessSessionOptions options;
    options.level = level;
    options.seed = seed;
    options.dataDir = dataDir;
    options.beforeLoad = [&](Scene& scene) {
        recorder = std::make_unique<GameRecorder>(scene, ReplayFolder::In(dataDir));
    };
    HeadlessSession session(options);
    session.Start();
    BotPlayer bot(session.scene(), session.input(), [&session](int frames) { session.Tick(frames); });
    RecordedBotGame game;
    game.result = bot.Play();
    recorder->Flush();
    game.file = recorder->RecordFile();
    recorder.reset();
    return game;
}

}  // namespace pellora::test
