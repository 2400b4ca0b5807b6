#pragma once

// What one run of the program carries from scene to scene: the level to play, whether the
// development keys act, and the level-selection page the main menu reopens after the last level
// it can go on to. One per scene world (scene.Module<GameSession>()); the scene world lives for the
// whole run while its scenes come and go, so the session outlives every level, and a test's fresh
// scene starts from a fresh session.

#include <cstdint>
#include <filesystem>
#include <string>

namespace pellora {

class Scene;

// Scene indices the game loads by; the content registers a builder for each.
inline constexpr int MENU_SCENE_INDEX = 0;
inline constexpr int GAME_SCENE_INDEX = 1;
inline constexpr int EDITOR_SCENE_INDEX = 2;

struct GameSession {
    explicit GameSession(Scene&) {}

    // A game scene started on its own (no level selection before it) plays this level.
    static constexpr int32_t DEFAULT_SELECTED_LEVEL = 96;

    // The level to play: campaign 1 to 100, survival 1001 to 1020. The level selection sets it
    // before loading the game scene.
    int32_t selectedLevel = DEFAULT_SELECTED_LEVEL;
    // A level file to play instead of the selected level's own field (the editor's "play", the
    // --level-file option); the waves still follow selectedLevel. Empty: the level's own file.
    std::filesystem::path levelFile;
    // A play-test from the editor: the level plays under its own name (playTestName, or "Custom
    // level" when empty) with no tutorial and every tower kind and the lightning open, and its
    // pause and result screens go back to the editor, which opens levelFile as it was saved.
    bool playTest = false;
    std::string playTestName;
    // Development keys (U adds gold) act only when this is set (`--dev`); a player's game has it off.
    bool developerMode = false;
    // The main menu opens the level selection at this page when it next loads.
    bool shouldOpenLevelSelect = false;
    // The main menu opens its settings page when it next loads (built again in a new language).
    bool reopenSettings = false;
    // A result screen asked to watch the level just played from its record; the program around the
    // scenes takes the request (a headless run has nobody to, and it stays).
    bool watchReplayWanted = false;
    int32_t levelSelectPage = 1;
};

}  // namespace pellora
