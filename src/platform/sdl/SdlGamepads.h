#pragma once

// The desktop's gamepads through SDL's game controller interface: pads plugged in while the game
// runs are opened and reported, pads pulled out closed and reported; their buttons, sticks and
// triggers become the engine's gamepad events (InputEvent), in the standard layout whatever the
// make. A system without the controller subsystem plays without pads and says so once.

#include <map>
#include <vector>

#include "platform/input/InputEvent.h"

typedef union SDL_Event SDL_Event;
typedef struct _SDL_GameController SDL_GameController;

namespace pellora {

class SdlGamepads {
public:
    SdlGamepads();
    ~SdlGamepads();
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;

    // Takes the gamepad events among the window's, opening or closing pads as they come and go;
    // false for events of other kinds.
    bool Handle(const SDL_Event& event, std::vector<InputEvent>& out);

    // The engine's events for one SDL controller event, without opening anything: the mapping.
    static std::vector<InputEvent> Translate(const SDL_Event& event);

private:
    bool _ready = false;
    std::map<int, SDL_GameController*> _open;  // by the joystick's instance id
};

}  // namespace pellora
