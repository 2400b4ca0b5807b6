#pragma once

// The desktop window: SDL's video and event subsystems, one window with its renderer, and the
// pump that turns SDL's events into the engine's InputEvents (screen pixels, y up from the bottom
// edge). The window owns SDL for as long as it lives; SDL types stay out of this header so that
// only this folder sees SDL.
//
// Renderer: an accelerated one when the system has it, else SDL's software renderer, so the game
// runs on any desktop and under a virtual display alike. A GL that is itself a software rasteriser
// counts as none (SDL_RENDER_DRIVER in the environment still chooses). Setting SDL_VIDEODRIVER=offscreen runs
// it with no display at all (tests, screenshots).

#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/input/InputEvent.h"
#include "platform/sdl/SdlGamepads.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace pellora {

// SDL could not give what was asked (no display, no renderer); what() says SDL's reason.
class SdlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct SdlWindowOptions {
    std::string title = "Pellora 3";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool resizable = true;
};

// The events the window pumped, handed to the scene's Input once per frame.
class SdlEventSource : public IInputSource {
public:
    void Push(InputEvent event) { _events.push_back(std::move(event)); }
    void Poll(std::vector<InputEvent>& out) override;
    // Events taken from the window that no frame has seen yet.
    bool HasPending() const { return !_events.empty(); }

private:
    std::deque<InputEvent> _events;
};

class SdlWindow {
public:
    // Throws SdlError when SDL cannot open a window.
    explicit SdlWindow(const SdlWindowOptions& options);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Renderer* renderer() const { return _renderer; }
    // The size of the picture in pixels (what the renderer draws on).
    int width() const { return _width; }
    int height() const { return _height; }
    // Display density, 0 when the system does not tell.
    float dpi() const;
    // Whether presenting a frame waits for the display (then the loop needs no rest of its own).
    bool vsync() const { return _vsync; }

    // Between the whole display and the window as it was (size and place); the size is the real
    // one at once, and follows any change a window manager makes on the next events.
    void SetFullscreen(bool fullscreen);
    bool IsFullscreen() const;

    // Takes every event SDL has: input goes to the source, a resize updates the size. False once
    // the player closed the window (or the system asked the program to quit).
    bool PumpEvents(SdlEventSource& source);
    // Sleeps until SDL has an event or the time is up, taking none; true when one is waiting.
    bool WaitForEvent(double seconds);
    // Whether what the window showed got lost since the last call (uncovered, resized, the
    // renderer's textures reset): the next frame must be drawn even if it repeats the last.
    bool TakeRedrawRequest();

    // Whether a GL renderer's name (GL_RENDERER) is that of a rasteriser running on the processor.
    static bool IsSoftwareRasteriser(const std::string& glRenderer);
    // The GL renderer's name when the renderer draws through such a rasteriser, else empty.
    static std::string SoftwareGlRenderer(SDL_Renderer* renderer);

    // The engine's key name for an SDL key code; empty for keys the game has no name for.
    static std::string KeyName(int sdlKeycode);
    // One SDL event as the engine's input events (none, one, or a move and a press), given the
    // picture's height for flipping y and its size for touch positions.
    static std::vector<InputEvent> Translate(const SDL_Event& event, int width, int height);

    // Between the window and the whole screen (F11 does it too, and tells the input source so that
    // the game can follow).
    void ToggleFullscreen();

private:
    void ReadSize();

    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    int _width = 0;
    int _height = 0;
    bool _open = true;
    bool _vsync = false;
    bool _redrawRequested = true;
    bool _pollOnly = false;  // a driver SDL cannot wait on (no display)
    bool _fullscreen = false;
    // Where the window was and how big, to go back to from the full screen.
    int _windowedX = 0, _windowedY = 0, _windowedWidth = 0, _windowedHeight = 0;
    std::unique_ptr<SdlGamepads> _gamepads;
};

}  // namespace pellora
