/*
 * Plays scripted pointer and key input into a scene and ticks it through the runner, so each
 * gesture has run its frames when the call returns. The constructor makes the script the source of
 * the scene's Input module. Gestures aimed at objects or world points are first resolved to screen
 * points; if that fails, they return false with the reason in _lastError.
 */
#include "platform/headless/InputDriver.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

namespace pellora {

InputDriver::InputDriver(Scene& scene, HeadlessRunner& runner)
    : _scene(scene), _runner(runner), _script(std::make_shared<ScriptedInput>()) {
    scene.Module<Input>().SetSource(_script);
}

void InputDriver::Frames(int count) { _runner.Frames(count); }

void InputDriver::Click(Vec2 screen) {
    _script->Press(screen);
    // This frame runs with the pointer down; the release gets a frame of its own.
    Frames(1);
    _script->Release(screen);
    Frames(1);
}

bool InputDriver::ClickWorld(Vec3 world) {
    auto at = WorldToScreen(world);
    if (!at) return false;
    Click(*at);
    return true;
}

bool InputDriver::ClickObject(std::string_view name) {
    auto at = ObjectScreenPoint(name);
    if (!at) return false;
    Click(*at);
    return true;
}

void InputDriver::PressKey(std::string name) {
    _script->KeyDown(name);
    Frames(1);
    _script->KeyUp(std::move(name));
    Frames(1);
}

void InputDriver::Drag(Vec2 from, Vec2 to, int steps) {
    // At least one move, which also keeps the division below defined.
    steps = std::max(steps, 1);
    _script->Press(from);
    Frames(1);
    for (int i = 1; i <= steps; ++i) {
        // With 4 steps the pointer stands at 0.25, 0.5, 0.75 and 1 of the way, so it reaches the
        // target before the release. The whole drag takes steps + 2 frames.
        _script->Move(Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
        Frames(1);
    }
    _script->Release(to);
    Frames(1);
}

bool InputDriver::DragObjectToWorld(std::string_view name, Vec3 world, int steps) {
    auto from = ObjectScreenPoint(name);
    if (!from) return false;
    // Both ends are resolved before the press, so a failure sends no input and ticks no frame.
    auto to = WorldToScreen(world);
    if (!to) return false;
    Drag(*from, *to, steps);
    return true;
}

bool InputDriver::DragObjectToScreen(std::string_view name, Vec2 screen, int steps) {
    auto from = ObjectScreenPoint(name);
    if (!from) return false;
    Drag(*from, screen, steps);
    return true;
}

std::optional<Vec2> InputDriver::WorldToScreen(Vec3 world) {
    Camera* camera = Camera::main(_scene);
    if (!camera) {
        _lastError = "no active camera to see the level through";
        return std::nullopt;
    }
    return camera->WorldToScreenPoint(world).xy();
}

std::optional<Vec2> InputDriver::ObjectScreenPoint(std::string_view name) {
    GameObject* o = _scene.Find(name);
    if (!o) {
        _lastError = "no active object named \"" + std::string(name) + "\"";
        return std::nullopt;
    }
    // An object with a RectTransform is aimed at by the centre of its screen rectangle, without a
    // camera; others go through the main camera.
    if (auto* r = o->GetComponent<RectTransform>()) {
        Rect screen = r->GetScreenRect();
        if (screen.width <= 0.0f && screen.height <= 0.0f) {
            _lastError = "\"" + std::string(name) + "\" has no area on the screen";
            return std::nullopt;
        }
        return screen.center();
    }
    return WorldToScreen(o->transform().position());
}

}  // namespace pellora
