#include "ui/NoticeLine.h"

#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIObjects.h"

namespace pellora {

namespace {

// Canvas units: 720 across the screen's shorter side, as the rest of the interface.
constexpr float SHORT_SIDE_UNITS = 720.0f;
constexpr float PANEL_HEIGHT = 56.0f;
constexpr float PANEL_BOTTOM = 150.0f;  // above the tower bar
constexpr float SIDE_MARGIN = 16.0f;
constexpr float FONT_SIZE = 20.0f;
constexpr Color PANEL_COLOR{0.08f, 0.08f, 0.1f, 0.88f};

}  // namespace

NoticeLine* NoticeLine::Find(Scene& scene) {
    GameObject* object = scene.Find(OBJECT_NAME);
    return object ? object->GetComponent<NoticeLine>() : nullptr;
}

NoticeLine* NoticeLine::Show(Scene& scene, std::string text) {
    NoticeLine* notice = Find(scene);
    if (!notice) {
        Canvas* canvas = CreateCanvas(scene, OBJECT_NAME);
        canvas->sortingOrder = SORTING_ORDER;
        GameObject& root = canvas->gameObject();
        scene.DontDestroyOnLoad(&root);

        Image* panel = CreateImage(scene, "NoticePanel", &root.transform(), "ui_panel");
        panel->color = PANEL_COLOR;
        panel->raycastTarget = false;  // a notice never takes a press meant for what is under it
        RectTransform* rect = panel->gameObject().GetComponent<RectTransform>();
        rect->anchorMin = {0.0f, 0.0f};
        rect->anchorMax = {1.0f, 0.0f};
        rect->pivot = {0.5f, 0.0f};
        rect->anchoredPosition = {0.0f, PANEL_BOTTOM};
        rect->sizeDelta = {-2.0f * SIDE_MARGIN, PANEL_HEIGHT};

        Text* label = CreateText(scene, "NoticeText", &panel->transform());
        label->fontSize = FONT_SIZE;
        label->alignment = TextAnchor::MiddleCenter;
        label->color = Color::White();
        label->gameObject().GetComponent<RectTransform>()->Stretch();

        notice = root.AddComponent<NoticeLine>();
        notice->_label = label;
        notice->_panel = &panel->gameObject();
        notice->FitCanvasToScreen();
    }
    notice->Display(std::move(text));
    return notice;
}

std::string NoticeLine::ShownText() const {
    const Text* label = _label.Get();
    return label && _secondsLeft > 0.0f ? label->text : std::string();
}

void NoticeLine::Display(std::string text) {
    if (Text* label = _label.Get())
        label->text = std::move(text);
    if (GameObject* panel = _panel.Get())
        panel->SetActive(true);
    _secondsLeft = SHOW_SECONDS;
}

// Real time: a notice given on the pause screen still goes away.
void NoticeLine::Update() {
    FitCanvasToScreen();
    if (_secondsLeft <= 0.0f)
        return;
    _secondsLeft -= time().unscaledDeltaTime();
    if (_secondsLeft <= 0.0f)
        if (GameObject* panel = _panel.Get())
            panel->SetActive(false);
}

void NoticeLine::FitCanvasToScreen() {
    Canvas* canvas = GetComponent<Canvas>();
    if (!canvas)
        return;
    const Screen& screen = scene().Module<Screen>();
    canvas->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    canvas->referenceResolution = {SHORT_SIDE_UNITS, SHORT_SIDE_UNITS};
    canvas->matchWidthOrHeight = screen.width() < screen.height() ? 0.0f : 1.0f;
}

}  // namespace pellora
