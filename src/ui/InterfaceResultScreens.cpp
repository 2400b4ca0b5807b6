// InterfaceController's result screens: the win and loss screens over a still picture of the last
// frame of play, with the figures the session gives them.

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/GlowEffect.h"
#include "platform/services/FrameCapture.h"
#include "platform/ui/Image.h"
#include "ui/InterfaceController.h"
#include "ui/LooseGameScreenController.h"
#include "ui/WinGameScreenController.h"
#include "vocabulary/Constants.h"

namespace pellora {

namespace {

constexpr int32_t SURVIVAL_BASE = Constants::SURVIVAL_LEVEL_BASE;

}  // namespace

// --- result screens ---------------------------------------------------------------------------------------

void InterfaceController::StartPopup() {
    for (const auto& o : _layout.objectsToHideWhilePopup) SetActive(o, false);
    _gameOver = true;
    if (auto* d = _delegate.Get()) d->DeselectTower();
    RecordFrame();
}

void InterfaceController::RecordFrame() {
    // Once per result screen: a second screen over the first would capture the first one's
    // picture and darken it again.
    if (_frameRecorded) return;
    _frameRecorded = true;
    // After the frame is drawn, so the picture is the last frame of play without the screen on it.
    Ref<InterfaceController> self = this;
    scene().CallAfterFrame([self] {
        InterfaceController* ui = self.Get();
        if (!ui) return;
        const CapturedFrame& frame = ui->scene().Module<FrameCapture>().CaptureLastFrame();
        if (Image* image = ui->_layout.popupBackgroundGeneratedImage.Get(); image && !frame.empty()) {
            image->sprite = frame.spriteName;
            image->gameObject().SetActive(true);
        }
        if (GlowEffect* glow = ui->_layout.glowEffect.Get()) glow->SetOn(false);
    });
}

void InterfaceController::SetResultFigures(const ResultFigures& figures) {
    for (const Ref<WinGameScreenController>& screen : {_layout.winGameScreen, _layout.winGameScreenSurvival})
        if (WinGameScreenController* s = screen.Get()) s->SetFigures(figures);
    if (GameObject* screen = _layout.looseGameScreen.Get())
        if (auto* controller = screen->GetComponent<LooseGameScreenController>())
            controller->SetFigures(figures);
}

void InterfaceController::SetSurvivalRecord(int32_t waves, bool isNew) {
    if (WinGameScreenController* screen = _layout.winGameScreenSurvival.Get())
        screen->SetRecord(waves, isNew);
}

void InterfaceController::ShowWinScreen(int32_t stars, int32_t level, int32_t waveNumber) {
    StartPopup();
    const bool survival = level >= SURVIVAL_BASE;
    WinGameScreenController* screen =
        survival ? _layout.winGameScreenSurvival.Get() : _layout.winGameScreen.Get();
    if (!screen) {
        Log::Warning("the interface has no win screen to show");
        return;
    }
    screen->gameObject().SetActive(true);
    screen->Setup(stars, survival ? level - SURVIVAL_BASE : level, waveNumber);
}

void InterfaceController::ShowLooseScreen(int32_t level, int32_t waveNumber) {
    StartPopup();
    GameObject* screen = _layout.looseGameScreen.Get();
    if (!screen) {
        Log::Warning("the interface has no loss screen to show");
        return;
    }
    screen->SetActive(true);
    if (auto* controller = screen->GetComponent<LooseGameScreenController>())
        controller->Setup(level, waveNumber);
}

}  // namespace pellora
