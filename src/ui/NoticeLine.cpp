#include "ui/NoticeLine.h"

#include <algorithm>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ShortSideCanvasScaler.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIObjects.h"

namespace pellora {

namespace {

// Canvas units: across the screen's shorter side, as the rest of the interface.
constexpr float SHORT_SIDE_UNITS = ShortSideCanvasScaler::SHORT_SIDE_UNITS;
constexpr float MAX_WIDTH = 1200.0f;  // a short notice on a wide screen stays a strip, not a bar
constexpr float MIN_WIDTH = 360.0f;
constexpr float SIDE_MARGIN = 16.0f;
constexpr float TEXT_PADDING = 24.0f;
constexpr float FONT_SIZE = 28.0f;
constexpr float LINE_HEIGHT = 34.0f;
constexpr float PANEL_PADDING = 26.0f;
// The font's widest run of ordinary text, as a share of its size; kept a little generous so a
// line never runs past the panel.
constexpr float GLYPH_WIDTH = 0.56f;
constexpr Color PANEL_COLOR = Color::Hex(0x101828, 0.88f);

}  // namespace

NoticeLine* NoticeLine::Find(Scene& scene) {
    GameObject* object = scene.Find(OBJECT_NAME);
    return object ? object->GetComponent<NoticeLine>() : nullptr;
}

NoticeLine* NoticeLine::Show(Scene& scene, std::string text, Options options) {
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
        rect->anchorMin = rect->anchorMax = {0.5f, 0.0f};
        rect->pivot = {0.5f, 0.0f};

        Text* label = CreateText(scene, "NoticeText", &panel->transform());
        label->fontSize = FONT_SIZE;
        label->alignment = TextAnchor::MiddleCenter;
        label->color = Color::White();
        label->gameObject().GetComponent<RectTransform>()->Stretch();

        notice = root.AddComponent<NoticeLine>();
        notice->_label = label;
        notice->_panel = &panel->gameObject();
        root.AddComponent<ShortSideCanvasScaler>();
    }
    notice->Display(std::move(text), options);
    return notice;
}

std::string NoticeLine::ShownText() const {
    return _label.Get() && _secondsLeft > 0.0f ? _message : std::string();
}

std::string NoticeLine::BreakLines(const std::string& text, size_t maxChars) {
    std::string out;
    size_t lineLength = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const size_t word = end - start;
        if (word > 0) {
            if (lineLength > 0 && lineLength + 1 + word > maxChars) {
                out += '\n';
                lineLength = 0;
            } else if (lineLength > 0) {
                out += ' ';
                ++lineLength;
            }
            out.append(text, start, word);
            lineLength += word;
        }
        start = end + 1;
    }
    return out;
}

float NoticeLine::CanvasWidth() const {
    const Screen& screen = scene().Module<Screen>();
    const float shortSide = static_cast<float>(std::max(1, std::min(screen.width(), screen.height())));
    return SHORT_SIDE_UNITS * static_cast<float>(std::max(1, screen.width())) / shortSide;
}

void NoticeLine::Display(std::string text, const Options& options) {
    _message = std::move(text);
    const float width = std::min(MAX_WIDTH, CanvasWidth() - 2.0f * SIDE_MARGIN);
    const auto maxChars =
        static_cast<size_t>(std::max(8.0f, (width - 2.0f * TEXT_PADDING) / (GLYPH_WIDTH * FONT_SIZE)));
    std::string shown = BreakLines(_message, maxChars);
    const auto lines = static_cast<float>(1 + std::count(shown.begin(), shown.end(), '\n'));
    // A short notice gets a panel about its own length: the panel's round ends stretched across a
    // wide screen read as a bar, not a notice.
    size_t longest = 0;
    for (size_t start = 0; start <= shown.size();) {
        const size_t end = std::min(shown.find('\n', start), shown.size());
        longest = std::max(longest, end - start);
        start = end + 1;
    }
    const float fitted = static_cast<float>(longest) * GLYPH_WIDTH * FONT_SIZE + 2.0f * TEXT_PADDING;
    const float panelWidth = std::min(width, std::max(MIN_WIDTH, fitted));
    if (Text* label = _label.Get()) label->text = std::move(shown);
    if (GameObject* panel = _panel.Get()) {
        RectTransform* rect = panel->GetComponent<RectTransform>();
        rect->anchoredPosition = {0.0f, options.bottom};
        rect->sizeDelta = {panelWidth, lines * LINE_HEIGHT + PANEL_PADDING};
        panel->SetActive(true);
    }
    _secondsLeft = options.seconds;
    // A timer on real time rather than a count in the frame: a notice given on the pause screen
    // still goes away, and a window that sleeps while nothing moves wakes to take it away.
    CancelInvoke(HIDE);
    InvokeRealtime(HIDE, options.seconds, [this] { Hide(); });
}

void NoticeLine::Hide() {
    _secondsLeft = 0.0f;
    if (GameObject* panel = _panel.Get()) panel->SetActive(false);
}

}  // namespace pellora
