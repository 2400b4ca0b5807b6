#pragma once

// The small pieces every interface layout of the game is made of (the HUD, the menu): placing a
// rectangle, a label, a picture, a button with its caption and click sound.

#include <functional>
#include <string>
#include <string_view>

#include "platform/math/Vec.h"
#include "platform/render/TextMesh.h"

namespace pellora {

class Button;
class Canvas;
class GameObject;
class Image;
class Object;
class RectTransform;
class Scene;
class Text;
class Transform;

namespace UiBlocks {

// The palette the HUD and the menu share.
inline constexpr Color TEXT_COLOR = Color::White();
inline constexpr Color DIM_COLOR{0.0f, 0.0f, 0.0f, 0.6f};  // behind a popup
inline constexpr Color PANEL_COLOR = Color::Hex(0x24324a, 0.92f);
// The least a button measures each way, in screen-canvas units (720 across the shorter side): on a
// phone 390 pixels across that is some 45 pixels, about what a fingertip covers.
inline constexpr float FINGER_SIZE = 84.0f;

// A screen-space canvas laid out in units of 720 across the screen's shorter side.
Canvas* ScreenCanvas(Scene& scene, std::string_view name, int sortingOrder = 0);
RectTransform* Rect(GameObject* o);
// Anchors and pivot at one point of the parent, placed at offset from it.
RectTransform* Place(GameObject* o, Vec2 anchor, Vec2 offset, Vec2 size, Vec2 pivot = {0.5f, 0.5f});
// Stretched over the whole parent.
RectTransform* Fill(GameObject* o);
// A label over its whole parent, in the interface's text colour.
Text* Label(Scene& scene, std::string name, Transform* parent, std::string text, float fontSize,
            TextAnchor alignment = TextAnchor::MiddleCenter);
// A picture that keeps its proportions and lets presses through.
Image* Picture(Scene& scene, std::string name, Transform* parent, std::string sprite);
// A button with a caption (none when empty) that clicks when pressed.
Button* PressButton(Scene& scene, std::string_view name, Transform* parent, std::string sprite,
                    std::string caption, float fontSize, const Object* owner, std::function<void()> onClick);

}  // namespace UiBlocks
}  // namespace pellora
