#pragma once

// Plays the player's part in headless runs (tests and the play command): installs a scripted
// input source on the scene and offers the gestures a player makes, at screen points, at world
// points seen through the main camera, or on named objects: the centre of an interface element's
// screen rectangle, or the screen point of a world object's position.
//
// Press, Move, Release and the key calls only queue events for the next frame. Click, Drag and
// the other gestures tick the scene themselves: a click is a frame with the press and a frame
// with the release. The ones that look something up return false, with a reason in lastError(),
// when there is no such thing to act on.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/headless/ScriptedInput.h"
#include "platform/math/Vec.h"

namespace pellora {

class Scene;
class HeadlessRunner;

class InputDriver {
public:
    InputDriver(Scene& scene, HeadlessRunner& runner);

    ScriptedInput& script() { return *_script; }
    const std::string& lastError() const { return _lastError; }

    // --- queued for the next frame ---
    void Press(Vec2 screen) { _script->Press(screen); }
    void Move(Vec2 screen) { _script->Move(screen); }
    void Release(Vec2 screen) { _script->Release(screen); }
    void Release() { _script->Release(_script->pointer()); }
    void KeyDown(std::string name) { _script->KeyDown(std::move(name)); }
    void KeyUp(std::string name) { _script->KeyUp(std::move(name)); }

    // --- gestures that tick ---
    void Frames(int count);
    void Click(Vec2 screen);
    bool ClickWorld(Vec3 world);
    bool ClickObject(std::string_view name);
    // Down in one frame, up in the next.
    void PressKey(std::string name);
    // Press at from, then one frame per step moving evenly to to, then the release there.
    void Drag(Vec2 from, Vec2 to, int steps);
    bool DragObjectToWorld(std::string_view name, Vec3 world, int steps);
    bool DragObjectToScreen(std::string_view name, Vec2 screen, int steps);

    // --- where things are on the screen ---
    std::optional<Vec2> WorldToScreen(Vec3 world);
    // The first active object with the name: an interface element's screen-rectangle centre, or
    // for an object in the level the screen point of its position.
    std::optional<Vec2> ObjectScreenPoint(std::string_view name);

private:
    Scene& _scene;
    HeadlessRunner& _runner;
    std::shared_ptr<ScriptedInput> _script;
    std::string _lastError;
};

}  // namespace pellora
