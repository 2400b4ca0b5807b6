#include "platform/sdl/SdlWindow.h"

#include <SDL.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <optional>

#include "platform/core/Log.h"

namespace pellora {

void SdlEventSource::Poll(std::vector<InputEvent>& out) {
    while (!_events.empty()) {
        out.push_back(std::move(_events.front()));
        _events.pop_front();
    }
}

namespace {

// Whether the user named a renderer (SDL reads the hint from the environment too).
bool RenderDriverAsked() {
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    return asked && *asked;
}

// The GL's name for the renderer (GL_RENDERER) when SDL draws through GL, else empty.
std::string GlRendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return {};
    const std::string name = info.name;
    if (name.rfind("opengl", 0) != 0) return {};
    // The renderer's context is the current one right after it was made.
    if (!SDL_GL_GetCurrentContext()) return {};
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int GL_RENDERER_NAME = 0x1F01;
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* said = getString ? getString(GL_RENDERER_NAME) : nullptr;
    return said ? std::string(reinterpret_cast<const char*>(said)) : std::string();
}

// Which GL renderer SDL would draw with, asked in a short-lived child process: once a GL is
// loaded (Mesa's software one takes some 60 MB and a few dozen threads) it stays for the life of
// the process, so the game's own process loads it only when it will draw with it. Started before
// the window's video system so that the two start up side by side; Answer waits for it.
class GlProbe {
public:
    // How long the window waits for the answer before asking in its own process after all.
    static constexpr int WAIT_MS = 4000;

    GlProbe() {
        int fds[2];
        if (pipe(fds) != 0) return;
        _pid = fork();
        if (_pid < 0) {
            close(fds[0]);
            close(fds[1]);
            return;
        }
        if (_pid == 0) {
            close(fds[0]);
            // Still one thread here (the window is made before the sound starts), and nothing
            // of the parent's is torn down: the child leaves without cleaning up.
            std::string answer = "none";
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
                SDL_Window* window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
                SDL_Renderer* renderer =
                    window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
                answer = "gl:" + GlRendererName(renderer);
            }
            ssize_t written = write(fds[1], answer.data(), answer.size());
            _exit(written == static_cast<ssize_t>(answer.size()) ? 0 : 1);
        }
        close(fds[1]);
        _fd = fds[0];
    }
    ~GlProbe() { Stop(); }
    GlProbe(const GlProbe&) = delete;
    GlProbe& operator=(const GlProbe&) = delete;

    // The GL renderer's name ("" when SDL found no GL renderer), or nothing when the child could
    // not tell in time.
    std::optional<std::string> Answer() {
        if (_fd < 0) return std::nullopt;
        std::string said;
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(WAIT_MS);
        for (;;) {
            const auto now = std::chrono::steady_clock::now();
            const int left =
                now >= until
                    ? 0
                    : static_cast<int>(
                          std::chrono::duration_cast<std::chrono::milliseconds>(until - now).count());
            pollfd p{_fd, POLLIN, 0};
            const int ready = poll(&p, 1, left);
            if (ready < 0 && errno == EINTR) continue;
            if (ready <= 0) break;  // no answer in time
            char buffer[512];
            const ssize_t n = read(_fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                Stop();
                if (said.rfind("gl:", 0) == 0) return said.substr(3);
                if (said == "none") return std::string();
                return std::nullopt;
            }
            said.append(buffer, static_cast<size_t>(n));
        }
        Stop();
        return std::nullopt;
    }

private:
    void Stop() {
        if (_fd >= 0) close(_fd);
        _fd = -1;
        if (_pid > 0) {
            kill(_pid, SIGKILL);
            while (waitpid(_pid, nullptr, 0) < 0 && errno == EINTR) {
            }
        }
        _pid = -1;
    }

    pid_t _pid = -1;
    int _fd = -1;
};

// Whether the window is shown on a display: the drivers that show nothing have no GL to ask about.
bool OnADisplay() {
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const std::string driver = asked ? asked : "";
    return driver != "offscreen" && driver != "dummy";
}

}  // namespace

std::string SdlWindow::SoftwareGlRenderer(SDL_Renderer* renderer) {
    const std::string rasteriser = GlRendererName(renderer);
    return IsSoftwareRasteriser(rasteriser) ? rasteriser : std::string();
}

bool SdlWindow::IsSoftwareRasteriser(const std::string& glRenderer) {
    std::string lower = glRenderer;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Mesa's rasterisers on the processor, and Windows' own GL of last resort.
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "gdi generic"})
        if (lower.find(software) != std::string::npos) return true;
    return false;
}

SdlWindow::SdlWindow(const SdlWindowOptions& options) {
    // SDL turns SIGINT and SIGTERM into the quit event that the window's close button sends, so
    // that Ctrl+C ends the game as cleanly (progress flushed, the game's record closed); but only
    // for a signal still at its default when SDL starts. A launcher that started the game with
    // SIGINT ignored would leave Ctrl+C without any effect.
    for (int sig : {SIGINT, SIGTERM}) {
        struct sigaction current {};
        if (::sigaction(sig, nullptr, &current) == 0 && current.sa_handler == SIG_IGN)
            std::signal(sig, SIG_DFL);
    }
    std::optional<GlProbe> probe;
    if (!RenderDriverAsked() && OnADisplay()) probe.emplace();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw SdlError(std::string("cannot start the video system: ") + SDL_GetError());
    // With no display SDL falls back to drivers that show nothing: a window nobody can see or
    // close. Those run only when asked for by name.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw SdlError(
            "no display to open the window on (is DISPLAY or WAYLAND_DISPLAY set?); "
            "SDL_VIDEODRIVER=offscreen runs the game without one");
    }
    Log::Info("video: " + driver);
    _pollOnly = driver == "offscreen" || driver == "dummy";
    // A click that focuses the window is also a click in the game, as players expect.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Touch screens drive the game through touch events only, not also as a mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    _window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options.width, options.height, flags);
    if (!_window) {
        const std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw SdlError("cannot open the window: " + why);
    }
    // When the game draws in software, SDL would by default show each frame through a GL texture
    // of its own, which with a software GL (a desktop without a GPU driver, a virtual display)
    // costs far more than the drawing itself; the window's own surface is copied to the screen
    // instead. A value in the environment still wins.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // A GL that rasterises on the processor (see below), known from the child's answer, is
    // never loaded here.
    if (const std::optional<std::string> gl = probe ? probe->Answer() : std::nullopt;
        gl && IsSoftwareRasteriser(*gl)) {
        Log::Info("renderer: the GL renderer is a software rasteriser (" + *gl + "); drawing in software");
        _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!_renderer)
        _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // An "accelerated" renderer on a GL that rasterises on the processor itself (a desktop or
    // virtual display without a GPU driver) draws the same frames at several times the cost of
    // SDL's own software renderer, in a few dozen threads: there the software one serves better.
    // A renderer named in SDL_RENDER_DRIVER is left as it is.
    if (_renderer && !RenderDriverAsked()) {
        const std::string rasteriser = SoftwareGlRenderer(_renderer);
        if (!rasteriser.empty()) {
            Log::Info("renderer: the GL renderer is a software rasteriser (" + rasteriser +
                      "); drawing in software instead");
            SDL_DestroyRenderer(_renderer);
            _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
            if (!_renderer) {
                Log::Warning(std::string("no software renderer (") + SDL_GetError() + "): back to GL");
                _renderer =
                    SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
            }
        }
    }
    if (!_renderer) {
        Log::Warning(std::string("no accelerated renderer (") + SDL_GetError() + "): drawing in software");
        _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!_renderer) {
        const std::string why = SDL_GetError();
        SDL_DestroyWindow(_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw SdlError("cannot draw in the window: " + why);
    }
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    _vsync = SDL_GetRendererInfo(_renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    ReadSize();
    if (options.fullscreen) SetFullscreen(true);
}

SdlWindow::~SdlWindow() {
    _gamepads.reset();
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_window) SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

float SdlWindow::dpi() const {
    float ddpi = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(_window);
    if (display < 0 || SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) != 0) return 0.0f;
    return ddpi;
}

void SdlWindow::ReadSize() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(_renderer, &w, &h) != 0) SDL_GetWindowSize(_window, &w, &h);
    _width = std::max(w, 1);
    _height = std::max(h, 1);
}

bool SdlWindow::IsFullscreen() const { return _fullscreen; }

void SdlWindow::ToggleFullscreen() { SetFullscreen(!IsFullscreen()); }

// The full screen is a window without borders over the whole display, placed and sized by the
// game itself rather than asked of a window manager: with no window manager to grant SDL's own
// request, SDL took the display's size for the window's while the window kept its own, and the
// picture was laid out for a screen it did not have. Going back puts the window where it was.
void SdlWindow::SetFullscreen(bool fullscreen) {
    if (fullscreen == _fullscreen) return;
    if (fullscreen) {
        const int display = std::max(SDL_GetWindowDisplayIndex(_window), 0);
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(display, &bounds) != 0) {
            Log::Warning(std::string("cannot switch full screen: ") + SDL_GetError());
            return;
        }
        SDL_GetWindowPosition(_window, &_windowedX, &_windowedY);
        SDL_GetWindowSize(_window, &_windowedWidth, &_windowedHeight);
        SDL_SetWindowBordered(_window, SDL_FALSE);
        SDL_SetWindowPosition(_window, bounds.x, bounds.y);
        SDL_SetWindowSize(_window, bounds.w, bounds.h);
        SDL_RaiseWindow(_window);
    } else {
        SDL_SetWindowBordered(_window, SDL_TRUE);
        SDL_SetWindowSize(_window, _windowedWidth, _windowedHeight);
        SDL_SetWindowPosition(_window, _windowedX, _windowedY);
    }
    _fullscreen = fullscreen;
    ReadSize();
    _redrawRequested = true;
}

bool SdlWindow::PumpEvents(SdlEventSource& source) {
    // Pads are looked for from the first frame on: plugged in before or after, they arrive alike.
    if (!_gamepads) _gamepads = std::make_unique<SdlGamepads>();
    SDL_Event event;
    std::vector<InputEvent> padEvents;
    while (SDL_PollEvent(&event)) {
        if (_gamepads->Handle(event, padEvents)) {
            for (InputEvent& e : padEvents) source.Push(std::move(e));
            padEvents.clear();
            continue;
        }
        if (event.type == SDL_QUIT) {
            _open = false;
            continue;
        }
        if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                              event.window.event == SDL_WINDOWEVENT_RESIZED)) {
            ReadSize();
            _redrawRequested = true;
            continue;
        }
        if ((event.type == SDL_WINDOWEVENT &&
             (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SHOWN ||
              event.window.event == SDL_WINDOWEVENT_RESTORED)) ||
            event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) {
            _redrawRequested = true;
            continue;
        }
        // Mouse positions come in window points; on a high-density screen the picture has more
        // pixels than that, and the game counts in the picture's pixels.
        // F11 switches between the window and the full screen, as desktop programs do.
        if (event.type == SDL_KEYDOWN && !event.key.repeat && event.key.keysym.sym == SDLK_F11) {
            ToggleFullscreen();
            source.Push(InputEvent::FullScreenChanged(IsFullscreen()));
        }
        if (event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEBUTTONDOWN ||
            event.type == SDL_MOUSEBUTTONUP || event.type == SDL_MOUSEWHEEL) {
            int ww = 0, wh = 0;
            SDL_GetWindowSize(_window, &ww, &wh);
            if (ww > 0 && wh > 0 && (ww != _width || wh != _height)) {
                auto scale = [](Sint32& v, int pixels, int points) {
                    v = static_cast<Sint32>(std::lround(static_cast<float>(v) * static_cast<float>(pixels) /
                                                        static_cast<float>(points)));
                };
                Sint32& x = event.type == SDL_MOUSEMOTION  ? event.motion.x
                            : event.type == SDL_MOUSEWHEEL ? event.wheel.mouseX
                                                           : event.button.x;
                Sint32& y = event.type == SDL_MOUSEMOTION  ? event.motion.y
                            : event.type == SDL_MOUSEWHEEL ? event.wheel.mouseY
                                                           : event.button.y;
                scale(x, _width, ww);
                scale(y, _height, wh);
            }
        }
        for (InputEvent& e : Translate(event, _width, _height)) source.Push(std::move(e));
    }
    return _open;
}

bool SdlWindow::WaitForEvent(double seconds) {
    const int ms = seconds > 0.0 ? static_cast<int>(std::lround(std::min(seconds, 60.0) * 1000.0)) : 0;
    if (!_pollOnly) return SDL_WaitEventTimeout(nullptr, ms) == 1;
    // Drivers with no display have nothing to wait on, and SDL would poll them every millisecond;
    // their only events are the program's own, so a coarser look is enough.
    constexpr Uint32 SLICE_MS = 10;
    const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(ms);
    for (;;) {
        SDL_PumpEvents();
        if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) return true;
        const Uint64 now = SDL_GetTicks64();
        if (now >= end) return false;
        SDL_Delay(static_cast<Uint32>(std::min<Uint64>(SLICE_MS, end - now)));
    }
}

bool SdlWindow::TakeRedrawRequest() {
    const bool requested = _redrawRequested;
    _redrawRequested = false;
    return requested;
}

namespace {

// SDL counts y down from the top; the engine counts pixels up from the bottom, at pixel centres
// as the pointer sits inside a pixel.
Vec2 Flip(float x, float y, int height) { return {x, static_cast<float>(height) - y}; }

int ButtonOf(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

}  // namespace

std::vector<InputEvent> SdlWindow::Translate(const SDL_Event& event, int width, int height) {
    std::vector<InputEvent> out;
    switch (event.type) {
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            out.push_back(InputEvent::PointerMove(
                Flip(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y), height)));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) break;
            const int button = ButtonOf(event.button.button);
            if (button < 0) break;
            const Vec2 at =
                Flip(static_cast<float>(event.button.x), static_cast<float>(event.button.y), height);
            // The press lands where it was made, even if no motion was reported before it.
            out.push_back(InputEvent::PointerMove(at));
            out.push_back(event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::PointerDown(at, button)
                                                            : InputEvent::PointerUp(at, button));
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            const Vec2 at =
                Flip(static_cast<float>(event.wheel.mouseX), static_cast<float>(event.wheel.mouseY), height);
            out.push_back(InputEvent::Wheel(at, Vec2{event.wheel.preciseX, event.wheel.preciseY} * flip));
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (event.key.repeat) break;  // a held key is one press
            std::string name = KeyName(event.key.keysym.sym);
            if (name.empty()) break;
            out.push_back(event.type == SDL_KEYDOWN ? InputEvent::KeyDown(std::move(name))
                                                    : InputEvent::KeyUp(std::move(name)));
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are shares of the window, 0..1 from the top-left.
            const Vec2 at = Flip(event.tfinger.x * static_cast<float>(width),
                                 event.tfinger.y * static_cast<float>(height), height);
            const int finger = static_cast<int>(event.tfinger.fingerId);
            if (event.type == SDL_FINGERDOWN)
                out.push_back(InputEvent::TouchBegin(finger, at));
            else if (event.type == SDL_FINGERMOTION)
                out.push_back(InputEvent::TouchMove(finger, at));
            else
                out.push_back(InputEvent::TouchEnd(finger, at));
            break;
        }
        default:
            break;
    }
    return out;
}

std::string SdlWindow::KeyName(int sdlKeycode) {
    const SDL_Keycode k = static_cast<SDL_Keycode>(sdlKeycode);
    if (k >= SDLK_a && k <= SDLK_z) return std::string(1, static_cast<char>('A' + (k - SDLK_a)));
    if (k >= SDLK_0 && k <= SDLK_9) return std::string(1, static_cast<char>('0' + (k - SDLK_0)));
    if (k >= SDLK_F1 && k <= SDLK_F12) return "F" + std::to_string(k - SDLK_F1 + 1);
    switch (k) {
        case SDLK_ESCAPE:
            return "Escape";
        case SDLK_AC_BACK:
            return "Escape";  // the phone's back key
        case SDLK_SPACE:
            return "Space";
        case SDLK_RETURN:
            return "Return";
        case SDLK_KP_ENTER:
            return "Return";
        case SDLK_TAB:
            return "Tab";
        case SDLK_BACKSPACE:
            return "Backspace";
        case SDLK_DELETE:
            return "Delete";
        case SDLK_LSHIFT:
            return "LeftShift";
        case SDLK_RSHIFT:
            return "RightShift";
        case SDLK_LCTRL:
            return "LeftControl";
        case SDLK_RCTRL:
            return "RightControl";
        case SDLK_LALT:
            return "LeftAlt";
        case SDLK_RALT:
            return "RightAlt";
        case SDLK_UP:
            return "UpArrow";
        case SDLK_DOWN:
            return "DownArrow";
        case SDLK_LEFT:
            return "LeftArrow";
        case SDLK_RIGHT:
            return "RightArrow";
        case SDLK_PLUS:
            return "Plus";
        case SDLK_EQUALS:
            return "Plus";  // the plus key without shift
        case SDLK_KP_PLUS:
            return "Plus";
        case SDLK_MINUS:
            return "Minus";
        case SDLK_KP_MINUS:
            return "Minus";
        default:
            return {};
    }
}

}  // namespace pellora
