#pragma once

// Plays the player's part in headless runs (the tests, the play command and the built-in player):
// installs a scripted input source on the scene and offers the gestures a player makes, with a
// mouse or a finger, at screen points, at world points seen through the main camera, or on named
// objects: the centre of an interface element's screen rectangle, or the screen point of a world
// object's position. It is the one headless pointer: everything that drives the game without a
// window makes its gestures here, so they all press, move and release alike.
//
// Press, Move, Release and the key calls only queue events for the next frame. Click, Drag and
// the other gestures tick the scene themselves: a click moves the pointer onto its point, presses
// there in one frame and releases in the next. A gesture stops where it is once the run has ended
// (the predicate given at construction). The ones that look something up return false, with a
// reason in lastError(), when there is no such thing to act on.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/headless/ScriptedInput.h"
#include "platform/math/Vec.h"

namespace pellora {

class Scene;
class HeadlessRunner;

// What presses: the mouse's left button, or one finger on a touch screen.
enum class PointerKind { Mouse, Finger };

class InputDriver {
public:
    // Frames a drag takes from where it starts to its target: enough to pass the drag threshold
    // in steps.
    static constexpr int DRAG_STEPS = 12;

    // Runs that many frames.
    using FrameFunction = std::function<void(int frames)>;
    // Whether the run has ended: a gesture then stops.
    using EndedFunction = std::function<bool()>;

    // Frames run on the runner; the run never ends.
    InputDriver(Scene& scene, HeadlessRunner& runner);
    // Frames run through the owner (which watches each one); a gesture stops once ended() says so.
    InputDriver(Scene& scene, FrameFunction frames, EndedFunction ended);

    ScriptedInput& script() { return *_script; }
    const std::string& lastError() const { return _lastError; }

    // The mouse unless set; a finger presses with touch events (finger 0).
    void SetPointer(PointerKind kind) { _pointer = kind; }
    PointerKind pointer() const { return _pointer; }

    // --- queued for the next frame, with the pointer of SetPointer ---
    void Press(Vec2 screen);
    void Move(Vec2 screen);
    void Release(Vec2 screen);
    void Release() { Release(_script->pointer()); }
    // The system takes the press away (a finger's cancel; for the mouse a release).
    void Cancel(Vec2 screen);
    void KeyDown(std::string name) { _script->KeyDown(std::move(name)); }
    void KeyUp(std::string name) { _script->KeyUp(std::move(name)); }

    // --- gestures that tick ---
    void Frames(int count);
    bool Ended() const { return _ended && _ended(); }
    // Onto the point, down in one frame, up in the next.
    void Click(Vec2 screen);
    bool ClickWorld(Vec3 world);
    bool ClickObject(std::string_view name);
    // Down in one frame, up in the next.
    void PressKey(std::string name);
    // Onto from and down there for a frame, then one frame per step moving evenly towards the
    // target, which is asked again on every step (the camera may scroll while something is
    // dragged). The press stays held: Release or Cancel ends it.
    void PressAndMove(Vec2 from, const std::function<Vec2()>& target, int steps = DRAG_STEPS);
    // PressAndMove, then the release at the target, asked once more, in one more frame.
    void Drag(Vec2 from, const std::function<Vec2()>& target, int steps = DRAG_STEPS);
    void Drag(Vec2 from, Vec2 to, int steps = DRAG_STEPS);
    bool DragObjectToWorld(std::string_view name, Vec3 world, int steps = DRAG_STEPS);
    bool DragObjectToScreen(std::string_view name, Vec2 screen, int steps = DRAG_STEPS);

    // --- where things are on the screen ---
    std::optional<Vec2> WorldToScreen(Vec3 world);
    // The first active object with the name: an interface element's screen-rectangle centre, or
    // for an object in the level the screen point of its position.
    std::optional<Vec2> ObjectScreenPoint(std::string_view name);

private:
    Scene& _scene;
    FrameFunction _frames;
    EndedFunction _ended;
    std::shared_ptr<ScriptedInput> _script;
    PointerKind _pointer = PointerKind::Mouse;
    std::string _lastError;
};

}  // namespace pellora
