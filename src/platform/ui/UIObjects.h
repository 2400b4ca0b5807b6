#pragma once

// Shorthands for building interface trees in templates and tests: each makes one object with a
// RectTransform (sized 100 x 100, centred, as a fresh RectTransform is) and the named parts.

#include <string>

#include "platform/ui/Canvas.h"

namespace pellora {

class Scene;
class Transform;
class GameObject;
class Image;
class Text;
class Button;

GameObject* CreateUIObject(Scene& scene, std::string name, Transform* parent = nullptr);
Canvas* CreateCanvas(Scene& scene, std::string name, RenderMode mode = RenderMode::ScreenSpaceOverlay);
Image* CreateImage(Scene& scene, std::string name, Transform* parent, std::string sprite = {});
Text* CreateText(Scene& scene, std::string name, Transform* parent, std::string text = {});
// An image that is also a button.
Button* CreateButton(Scene& scene, std::string name, Transform* parent, std::string sprite = {});

}  // namespace pellora
