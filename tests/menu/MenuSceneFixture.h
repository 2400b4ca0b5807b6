#pragma once

// The main menu scene as the player meets it, without a window: scene 0 built from its content
// (with the demo game behind it), driven by pointer and key input through the interface. Pages
// the menu opens go to an opener that does nothing, so no browser is started.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "content/GameScene.h"
#include "content/menu/MenuScene.h"
#include "menu/MainMenuController.h"
#include "menu/SelectLevelController.h"
#include "platform/audio/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/headless/InputDriver.h"
#include "platform/services/TestServices.h"
#include "platform/ui/Text.h"
#include "ui/UiText.h"
#include "vocabulary/GameData.h"
#include "vocabulary/GameSession.h"

namespace pellora::menutest {

class MenuSceneTest : public ::testing::Test {
public:
    MenuSceneTest() { services.GetApplication().SetUrlOpener("true"); }

    ~MenuSceneTest() override {
        input.reset();
        runner.reset();
        scene.reset();
    }

    // The session of the scene the menu opens in; made before the menu when a test sets it first.
    GameSession& Session() {
        if (!scene) scene = std::make_unique<Scene>();
        return scene->Module<GameSession>();
    }

    // Loads the menu and runs its first frames (everything has started, the list is filled).
    // Set what the menu should find (progress, the session) first.
    void OpenMenu() {
        RegisterGameScene();
        RegisterMenuScene();
        if (!scene) scene = std::make_unique<Scene>();
        runner = std::make_unique<HeadlessRunner>(*scene);
        input = std::make_unique<InputDriver>(*scene, *runner);
        scene->LoadSceneNow(MENU_SCENE_INDEX);
        runner->Frames(2);
        ASSERT_NE(Menu(), nullptr);
    }

    MainMenuController* Menu() const { return scene->FindObjectOfType<MainMenuController>(true); }
    SelectLevelController* Selection() const { return scene->FindObjectOfType<SelectLevelController>(true); }

    // Clicks the shown element of that name; a frame to settle afterwards.
    void Press(std::string_view name) {
        ASSERT_TRUE(input->ClickObject(name)) << input->lastError();
        runner->Frames(1);
    }
    void PressKey(const std::string& key) {
        input->PressKey(key);
        runner->Frames(1);
    }

    bool Shown(std::string_view name) const { return scene->Find(name) != nullptr; }

    // The text of the shown label of that name, or "(hidden)".
    std::string TextOf(std::string_view name) const {
        GameObject* o = scene->Find(name);
        Text* t = o ? o->GetComponent<Text>() : nullptr;
        return t ? t->text : "(hidden)";
    }

    // Which state child of a shown level button is showing, "(none)" or "(several)".
    std::string StateOf(int level) const {
        GameObject* button = scene->Find(MenuSceneNames::LevelButton(level));
        if (!button) return "(no button)";
        std::string state = "(none)";
        for (const char* child :
             {"Unlocked", "UnlockedSurvival", "LockedByStars", "LockedByProgress", "LockedByDevelop"}) {
            GameObject* o = UiText::FindInChildren(*button, child);
            if (o && o->activeSelf()) state = state == "(none)" ? child : "(several)";
        }
        return state;
    }

    // Gives the player this many stars in all, three a level from level 1 on.
    static void GiveStars(int total) {
        for (int level = 1; total > 0; ++level, total -= 3)
            GameData::SetData(DataKey::LevelStars, level, std::min(total, 3));
    }

    TestServices services;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<HeadlessRunner> runner;
    std::unique_ptr<InputDriver> input;
};

}  // namespace pellora::menutest
