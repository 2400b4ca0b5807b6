#pragma once

// The game scene's interface on its own: a main camera, the HUD as the game scene lays it out,
// and a session stand-in that records every call the interface makes. The player's part is
// played through the scripted input and the UI event system, so a press reaches a handler only
// where a finger on the screen would.

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "content/ui/GameHud.h"
#include "platform/audio/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/headless/InputDriver.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/services/TestServices.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "towers/TowersHelper.h"
#include "ui/GameButton.h"
#include "ui/IInterfaceControllerDelegate.h"
#include "ui/InterfaceController.h"
#include "vocabulary/GameSession.h"

namespace pellora::testing {

// The session as the interface sees it: every call is written down as "Name" or "Name(arg)".
class RecordingSession : public IInterfaceControllerDelegate {
public:
    std::vector<std::string> calls;
    bool previewBuys = false;  // what PreviewTower answers
    int32_t speedLevel = 1;
    int32_t gold = 0;

    bool PreviewTower(int32_t type) override {
        Note("PreviewTower(" + std::to_string(type) + ")");
        return previewBuys;
    }
    void BuySelectedTower() override { Note("BuySelectedTower"); }
    int32_t ChangeSpeed() override {
        speedLevel = speedLevel % 2 + 1;
        Note("ChangeSpeed");
        return speedLevel;
    }
    int32_t GetGold() override { return gold; }
    void UpgradeTower() override { Note("UpgradeTower"); }
    void SellTower() override { Note("SellTower"); }
    void DeselectTower() override { Note("DeselectTower"); }
    void PauseGame(bool pause) override {
        Note(std::string("PauseGame(") + (pause ? "true" : "false") + ")");
    }
    void RestartClickedOnPause() override { Note("RestartClickedOnPause"); }
    void RestartClickedAfterGameOver() override { Note("RestartClickedAfterGameOver"); }
    void MainMenuClicked() override { Note("MainMenuClicked"); }
    void NextLevelClicked() override { Note("NextLevelClicked"); }
    void TowerDragStarted(int32_t type) override { Note("TowerDragStarted(" + std::to_string(type) + ")"); }
    void TowerDragEnded(int32_t type) override { Note("TowerDragEnded(" + std::to_string(type) + ")"); }

    int Count(const std::string& call) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }

private:
    void Note(std::string call) { calls.push_back(std::move(call)); }
};

struct HudFixture : ::testing::Test {
    static constexpr float CAMERA_SIZE = 5.0f;

    TestServices services;
    Scene scene;
    HeadlessRunner runner{scene};
    InputDriver input{scene, runner};
    RecordingSession session;
    GameHud hud;
    InterfaceController* ui = nullptr;
    Camera* camera = nullptr;

    void SetUp() override {
        scene.Module<GameSession>().selectedLevel = 7;
        RegisterUiTemplates();
    }

    // The interface of a level, wired as the session wires it when the level starts, and one
    // frame run so that everything has started.
    void Build(int level = 7, BuildMode mode = BuildMode::DragFromUI, int width = 1280, int height = 720) {
        scene.Module<GameSession>().selectedLevel = level;
        scene.Module<Screen>().SetResolution(width, height);
        GameObject* cameraObject = scene.CreateGameObject("Main Camera");
        cameraObject->SetTag(Camera::MAIN_CAMERA_TAG);
        cameraObject->transform().SetPosition({0.0f, 0.0f, -10.0f});
        camera = cameraObject->AddComponent<Camera>();
        camera->orthographicSize = CAMERA_SIZE;
        hud = BuildGameHud(scene, mode);
        ui = hud.interfaceController;
        ui->SetDelegate(&session);
        runner.Frames(1);
    }

    // Throws the scene's objects away and builds the interface again.
    void Rebuild(int level = 7, BuildMode mode = BuildMode::DragFromUI, int width = 1280, int height = 720) {
        for (auto& o : scene.objects()) scene.Destroy(o.get());
        runner.Frames(1);
        session.calls.clear();
        Build(level, mode, width, height);
    }

    GameObject* Object(std::string_view name) const {
        for (auto& o : scene.objects())
            if (o->name() == name && !o->IsDestroying()) return o.get();
        return nullptr;
    }
    bool Active(std::string_view name) const {
        GameObject* o = Object(name);
        return o && o->activeInHierarchy();
    }
    Text* TextOf(std::string_view name) const {
        GameObject* o = Object(name);
        return o ? o->GetComponent<Text>() : nullptr;
    }
    std::string Label(std::string_view name) const {
        Text* t = TextOf(name);
        return t ? t->text : std::string("<no label ") + std::string(name) + ">";
    }
    GameButton* TowerButton(int kind) const {
        return Object(GameHudNames::TowerButton(kind))->GetComponent<GameButton>();
    }

    // A press and release on a named element, as a finger would make it; fails the test when
    // the element is not on the screen.
    void Press(std::string_view name) { ASSERT_TRUE(input.ClickObject(name)) << input.lastError(); }

    std::vector<std::string> Sounds() const {
        std::vector<std::string> clips;
        for (const AudioPlay& play :
             scene.FindModule<Audio>() ? scene.FindModule<Audio>()->plays() : std::deque<AudioPlay>{})
            clips.push_back(play.clip);
        return clips;
    }
};

}  // namespace pellora::testing
