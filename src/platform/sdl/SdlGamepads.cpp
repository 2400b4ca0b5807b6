/*
 * Turns SDL's controller events into the engine's input events and keeps the open pads in a map.
 * The constructor starts SDL's controller subsystem; Handle then takes events one at a time,
 * opening or closing pads on device events and passing button and axis events to Translate, which
 * appends nothing for inputs the engine has no match for. Translate is static and keeps no state,
 * so it works without a pad or a started subsystem. The destructor closes what is still open
 * before it gives the subsystem back.
 */
#include "platform/sdl/SdlGamepads.h"

#include <SDL.h>

#include <string>

#include "platform/core/Log.h"

namespace pellora {

namespace {

// A trigger is a button once pulled past half-way; a stick counts from its rest.
constexpr Sint16 TRIGGER_PRESSED = 16384;

// Writes button only when it returns true; for buttons outside the list, such as the stick
// presses, it is left as it was, so callers must test the result first.
bool ButtonOf(Uint8 sdlButton, GamepadButton& button) {
    switch (sdlButton) {
        case SDL_CONTROLLER_BUTTON_A:
            button = GamepadButton::A;
            return true;
        case SDL_CONTROLLER_BUTTON_B:
            button = GamepadButton::B;
            return true;
        case SDL_CONTROLLER_BUTTON_X:
            button = GamepadButton::X;
            return true;
        case SDL_CONTROLLER_BUTTON_Y:
            button = GamepadButton::Y;
            return true;
        case SDL_CONTROLLER_BUTTON_BACK:
            button = GamepadButton::Back;
            return true;
        case SDL_CONTROLLER_BUTTON_START:
            button = GamepadButton::Start;
            return true;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            button = GamepadButton::LeftShoulder;
            return true;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            button = GamepadButton::RightShoulder;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            button = GamepadButton::DPadUp;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            button = GamepadButton::DPadDown;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            button = GamepadButton::DPadLeft;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            button = GamepadButton::DPadRight;
            return true;
        default:
            return false;
    }
}

// A Sint16 reaches one step further below zero than above, so each side has its own divisor: 32767
// gives exactly 1, -32768 exactly -1, and -16384 gives -0.5. One shared divisor would miss an end
// or overshoot it.
float StickValue(Sint16 value) { return value >= 0 ? value / 32767.0f : value / 32768.0f; }

}  // namespace

SdlGamepads::SdlGamepads() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning(std::string("no gamepads: the controller system does not start (") + SDL_GetError() +
                     ")");
        return;
    }
    // Set only after a successful start: it lets Handle open pads and the destructor quit the
    // subsystem, which SDL counts per start.
    _ready = true;
    // Pads already plugged in arrive as "added" events on the first look, like new ones.
}

SdlGamepads::~SdlGamepads() {
    // Pads go first, since their handles belong to the subsystem that is shut down next.
    for (auto& [id, pad] : _open) SDL_GameControllerClose(pad);
    if (_ready) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlGamepads::Handle(const SDL_Event& event, std::vector<InputEvent>& out) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            // Here "which" is the device's index; every later event names its instance id.
            SDL_GameController* pad = _ready ? SDL_GameControllerOpen(event.cdevice.which) : nullptr;
            // Still true: the event was a gamepad one and is used up, though no pad is stored or
            // reported.
            if (!pad) return true;
            const int id = static_cast<int>(SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)));
            // SDL hands back the same pad with a raised use count when it is opened again; this
            // close drops only the extra count, and the stored handle stays good.
            if (_open.count(id)) {
                SDL_GameControllerClose(pad);
                return true;
            }
            _open[id] = pad;
            const char* name = SDL_GameControllerName(pad);
            Log::Info(std::string("gamepad connected: ") + (name ? name : "unnamed"));
            out.push_back(InputEvent::GamepadAdded(id));
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            const int id = static_cast<int>(event.cdevice.which);
            // A pad that was never stored leaves no trace here, so a removal is reported only for
            // an id that was reported as added.
            if (auto it = _open.find(id); it != _open.end()) {
                SDL_GameControllerClose(it->second);
                _open.erase(it);
                Log::Info("gamepad disconnected");
                out.push_back(InputEvent::GamepadRemoved(id));
            }
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION:
            for (InputEvent& e : Translate(event)) out.push_back(std::move(e));
            return true;
        default:
            return false;
    }
}

std::vector<InputEvent> SdlGamepads::Translate(const SDL_Event& event) {
    std::vector<InputEvent> out;
    if (event.type == SDL_CONTROLLERBUTTONDOWN || event.type == SDL_CONTROLLERBUTTONUP) {
        GamepadButton button;
        // Tested before use, as button has no value until ButtonOf finds a match.
        if (ButtonOf(event.cbutton.button, button))
            out.push_back(event.type == SDL_CONTROLLERBUTTONDOWN ? InputEvent::GamepadDown(button)
                                                                 : InputEvent::GamepadUp(button));
    } else if (event.type == SDL_CONTROLLERAXISMOTION) {
        const Sint16 v = event.caxis.value;
        switch (event.caxis.axis) {
            case SDL_CONTROLLER_AXIS_LEFTX:
                out.push_back(InputEvent::GamepadAxisMoved(GamepadAxis::LeftX, StickValue(v)));
                break;
            case SDL_CONTROLLER_AXIS_LEFTY:  // SDL counts down; the engine up
                // Pushed fully up, SDL gives -32768, which comes out as 1.
                out.push_back(InputEvent::GamepadAxisMoved(GamepadAxis::LeftY, -StickValue(v)));
                break;
            case SDL_CONTROLLER_AXIS_RIGHTX:
                out.push_back(InputEvent::GamepadAxisMoved(GamepadAxis::RightX, StickValue(v)));
                break;
            case SDL_CONTROLLER_AXIS_RIGHTY:
                out.push_back(InputEvent::GamepadAxisMoved(GamepadAxis::RightY, -StickValue(v)));
                break;
            case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: {
                const GamepadButton trigger = event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT
                                                  ? GamepadButton::LeftTrigger
                                                  : GamepadButton::RightTrigger;
                // Each movement of the trigger gives an event, with no memory of the last: 20000
                // then 25000 gives two downs, and 16383 an up.
                out.push_back(v >= TRIGGER_PRESSED ? InputEvent::GamepadDown(trigger)
                                                   : InputEvent::GamepadUp(trigger));
                break;
            }
            default:
                break;
        }
    }
    return out;
}

}  // namespace pellora
