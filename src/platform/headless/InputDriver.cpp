/*
 * Builds gestures by alternating two steps: events go into the ScriptedInput shared with the
 * scene's Input module, then running a frame lets Input latch them. Press, Move, Release and
 * Cancel choose mouse or touch events by the current pointer kind, and the larger gestures are
 * made from them. Lookups by name or world position come down to one screen point and finish
 * before anything is pressed, so a failed lookup queues nothing and only sets _lastError.
 */
#include "platform/headless/InputDriver.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

namespace pellora {

// The null ended function makes Ended() answer false, so no gesture stops early. The runner is
// captured by reference and must outlive this driver.
InputDriver::InputDriver(Scene& scene, HeadlessRunner& runner)
    : InputDriver(
          scene, [&runner](int frames) { runner.Frames(frames); }, nullptr) {}

InputDriver::InputDriver(Scene& scene, FrameFunction frames, EndedFunction ended)
    : _scene(scene),
      _frames(std::move(frames)),
      _ended(std::move(ended)),
      _script(std::make_shared<ScriptedInput>()) {
    scene.Module<Input>().SetSource(_script);
}

void InputDriver::Press(Vec2 screen) {
    if (_pointer == PointerKind::Finger) {
        _script->TouchBegin(0, screen);
    } else {
        _script->Press(screen);
    }
}

void InputDriver::Move(Vec2 screen) {
    if (_pointer == PointerKind::Finger) {
        _script->TouchMove(0, screen);
    } else {
        _script->Move(screen);
    }
}

void InputDriver::Release(Vec2 screen) {
    if (_pointer == PointerKind::Finger) {
        _script->TouchEnd(0, screen);
    } else {
        _script->Release(screen);
    }
}

void InputDriver::Cancel(Vec2 screen) {
    if (_pointer == PointerKind::Finger) {
        _script->TouchCancel(0, screen);
    } else {
        // The mouse has no cancel event, so Input sees an ordinary release and pointerCancelled()
        // stays false.
        _script->Release(screen);
    }
}

void InputDriver::Frames(int count) { _frames(count); }

void InputDriver::Click(Vec2 screen) {
    // A finger lands where it presses; the mouse is brought there first, as a hand moves it.
    if (_pointer == PointerKind::Mouse) Move(screen);
    Press(screen);
    Frames(1);
    Release(screen);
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

void InputDriver::PressAndMove(Vec2 from, const std::function<Vec2()>& target, int steps) {
    // Zero or negative steps become one, which keeps the division below defined and jumps straight
    // to the target.
    steps = std::max(steps, 1);
    if (_pointer == PointerKind::Mouse) Move(from);
    Press(from);
    Frames(1);
    for (int step = 1; step <= steps && !Ended(); ++step) {
        // The fraction runs from the fixed start to wherever the target is now. With 12 steps,
        // step 3 gives 0.25: from x 100 towards 500 the pointer stands at 200.
        const float f = static_cast<float>(step) / static_cast<float>(steps);
        Move(from + (target() - from) * f);
        Frames(1);
    }
}

void InputDriver::Drag(Vec2 from, const std::function<Vec2()>& target, int steps) {
    PressAndMove(from, target, steps);
    // When the run has ended no release is queued, so the press is still held in the script's
    // events.
    if (Ended()) return;
    // The last step's frame may have moved the target, hence the fresh question. A full drag of 12
    // steps runs 14 frames: one for the press, 12 for the moves, one for the release.
    const Vec2 to = target();
    if (_pointer == PointerKind::Mouse) Move(to);
    Release(to);
    Frames(1);
}

void InputDriver::Drag(Vec2 from, Vec2 to, int steps) {
    Drag(
        from, [to]() { return to; }, steps);
}

bool InputDriver::DragObjectToWorld(std::string_view name, Vec3 world, int steps) {
    auto from = ObjectScreenPoint(name);
    if (!from) return false;
    // Converted once, before the press, so the drag does not follow the world point if the camera
    // scrolls meanwhile.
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
    if (auto* r = o->GetComponent<RectTransform>()) {
        Rect screen = r->GetScreenRect();
        // Both sides must be empty to fail; a rectangle 0 wide and 40 high still yields its
        // centre.
        if (screen.width <= 0.0f && screen.height <= 0.0f) {
            _lastError = "\"" + std::string(name) + "\" has no area on the screen";
            return std::nullopt;
        }
        return screen.center();
    }
    return WorldToScreen(o->transform().position());
}

}  // namespace pellora
