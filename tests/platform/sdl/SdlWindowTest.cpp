// How the window's events reach the game: positions flipped to y up, the press where it was
// made, held keys as one press, touches in pixels. A slip here puts every click on the wrong cell.

#include <gtest/gtest.h>

#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/input/KeyNames.h"
#include "platform/sdl/SdlWindow.h"
#include "support/OffscreenVideo.h"

namespace pellora {
namespace {

constexpr int WIDTH = 200;
constexpr int HEIGHT = 100;

SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Wheel(float y, int mouseX, int mouseY, bool flipped = false) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseY = y;
    e.wheel.y = static_cast<Sint32>(y);
    e.wheel.mouseX = mouseX;
    e.wheel.mouseY = mouseY;
    e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    return e;
}

std::string Describe(const std::vector<InputEvent>& events) {
    std::string text;
    for (const InputEvent& e : events) {
        text += std::to_string(static_cast<int>(e.type)) + "@" + std::to_string(e.position.x) + "," +
                std::to_string(e.position.y) + "b" + std::to_string(e.button) + "f" +
                std::to_string(e.fingerId) + "k" + e.key + "w" + std::to_string(e.scroll.y) + ";";
    }
    return text;
}

struct TranslateCase {
    const char* what;
    SDL_Event event;
    std::vector<InputEvent> expected;
};

TEST(SdlWindow, EventsBecomeTheGamesInputWithYUp) {
    const std::vector<TranslateCase> cases = {
        {"a left press at the top-left lands at the top of a y-up screen",
         MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 0),
         {InputEvent::PointerMove({10, 100}), InputEvent::PointerDown({10, 100}, 0)}},
        {"a release near the bottom",
         MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 150, 90),
         {InputEvent::PointerMove({150, 10}), InputEvent::PointerUp({150, 10}, 0)}},
        {"the right button is button 1",
         MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 0, 50),
         {InputEvent::PointerMove({0, 50}), InputEvent::PointerDown({0, 50}, 1)}},
        {"extra mouse buttons are not the game's", MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 5, 5), {}},
        {"a mouse press made up from a touch is left to the touch",
         MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5, SDL_TOUCH_MOUSEID),
         {}},
        {"a letter key", Key(SDL_KEYDOWN, SDLK_u), {InputEvent::KeyDown("U")}},
        {"a held key repeating is still one press", Key(SDL_KEYDOWN, SDLK_u, true), {}},
        {"escape up", Key(SDL_KEYUP, SDLK_ESCAPE), {InputEvent::KeyUp("Escape")}},
        {"a key the game has no name for", Key(SDL_KEYDOWN, SDLK_CAPSLOCK), {}},
        {"a finger in the middle of the upper half, in pixels",
         Finger(SDL_FINGERDOWN, 3, 0.5f, 0.25f),
         {InputEvent::TouchBegin(3, {100, 75})}},
        {"a finger lifted at the bottom-right corner",
         Finger(SDL_FINGERUP, 3, 1.0f, 1.0f),
         {InputEvent::TouchEnd(3, {200, 0})}},
        {"a wheel notch away from the user, where the pointer is",
         Wheel(1.0f, 20, 30),
         {InputEvent::Wheel({20, 70}, {0, 1})}},
        {"a flipped wheel turns the other way",
         Wheel(2.0f, 20, 30, true),
         {InputEvent::Wheel({20, 70}, {0, -2})}},
    };
    for (const TranslateCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Describe(SdlWindow::Translate(c.event, WIDTH, HEIGHT)), Describe(c.expected));
    }
}

TEST(SdlWindow, EveryKeyNameItGivesIsOneTheGameKnows) {
    std::vector<SDL_Keycode> keys;
    for (SDL_Keycode k = SDLK_a; k <= SDLK_z; ++k) keys.push_back(k);
    for (SDL_Keycode k = SDLK_0; k <= SDLK_9; ++k) keys.push_back(k);
    for (SDL_Keycode k :
         {SDLK_F1,     SDLK_F12,       SDLK_ESCAPE, SDLK_AC_BACK, SDLK_SPACE,  SDLK_RETURN, SDLK_KP_ENTER,
          SDLK_TAB,    SDLK_BACKSPACE, SDLK_DELETE, SDLK_LSHIFT,  SDLK_RSHIFT, SDLK_LCTRL,  SDLK_RCTRL,
          SDLK_LALT,   SDLK_RALT,      SDLK_UP,     SDLK_DOWN,    SDLK_LEFT,   SDLK_RIGHT,  SDLK_PLUS,
          SDLK_EQUALS, SDLK_KP_PLUS,   SDLK_MINUS,  SDLK_KP_MINUS})
        keys.push_back(k);
    for (SDL_Keycode k : keys) {
        const std::string name = SdlWindow::KeyName(k);
        EXPECT_TRUE(KeyNames::IsKnown(name)) << k << " -> '" << name << "'";
    }
    EXPECT_EQ(SdlWindow::KeyName(SDLK_j), "J");
    EXPECT_EQ(SdlWindow::KeyName(SDLK_7), "7");
    EXPECT_EQ(SdlWindow::KeyName(SDLK_F5), "F5");
}

TEST(SdlWindow, OpensWithNoDisplayAndReportsClosing) {
    // The offscreen driver needs no display; it is what screenshots and tests run on.
    ASSERT_TRUE(test::UseOffscreenVideo());
    SdlWindowOptions options;
    options.width = 320;
    options.height = 240;
    SdlWindow window(options);
    EXPECT_NE(window.renderer(), nullptr);
    EXPECT_EQ(window.width(), 320);
    EXPECT_EQ(window.height(), 240);

    SdlEventSource source;
    SDL_Event press = MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 20, 40);
    ASSERT_EQ(SDL_PushEvent(&press), 1);
    EXPECT_TRUE(window.PumpEvents(source));
    std::vector<InputEvent> polled;
    source.Poll(polled);
    ASSERT_EQ(polled.size(), 2u);
    EXPECT_EQ(polled[1].type, InputEventType::PointerDown);
    EXPECT_FLOAT_EQ(polled[1].position.y, 200.0f);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    EXPECT_FALSE(window.PumpEvents(source));
}

// Drawing in software, the window shows its frames through its own surface: SDL's default GL
// texture of the frame, on a software GL, cost the main menu three times the processor. (A
// setting in the environment would win, but that way loads the system's GL libraries, which the
// sanitizer build reports as leaking.)
TEST(SdlWindow, DrawingInSoftwareItShowsFramesWithoutSdlsGlUpload) {
    ASSERT_TRUE(test::UseOffscreenVideo());
    ASSERT_EQ(unsetenv("SDL_FRAMEBUFFER_ACCELERATION"), 0);
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    {
        SdlWindow window(SdlWindowOptions{});
        ASSERT_NE(window.renderer(), nullptr);
        const char* hint = SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
        EXPECT_STREQ(hint ? hint : "(none)", "0");
    }
    ASSERT_TRUE(test::UseOffscreenVideo());
}

// A GL that rasterises on the processor is passed over for SDL's software renderer; a GPU's
// driver is not, even one whose name mentions the compiler its shaders go through.
TEST(SdlWindow, TellsSoftwareRasterisersFromGpus) {
    struct Case {
        const char* glRenderer;
        bool software;
    };
    const std::vector<Case> cases = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa DRI swrast", true},
        {"GDI Generic", true},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SdlWindow::IsSoftwareRasteriser(c.glRenderer), c.software) << c.glRenderer;
}

TEST(SdlWindow, WithoutADisplayItRefusesRatherThanOpenAWindowNobodySees) {
    // SDL falls back to its offscreen driver when no display is set; only a driver asked for by
    // name may run without one.
    ASSERT_EQ(unsetenv("SDL_VIDEODRIVER"), 0);
    ASSERT_EQ(unsetenv("DISPLAY"), 0);
    ASSERT_EQ(unsetenv("WAYLAND_DISPLAY"), 0);
    try {
        SdlWindow window(SdlWindowOptions{});
        ADD_FAILURE() << "opened a window with " << SDL_GetCurrentVideoDriver();
    } catch (const SdlError& e) {
        EXPECT_NE(std::string(e.what()).find("no display"), std::string::npos) << e.what();
    }
    ASSERT_TRUE(test::UseOffscreenVideo());
    SdlWindow asked(SdlWindowOptions{});
    EXPECT_NE(asked.renderer(), nullptr);
}

}  // namespace
}  // namespace pellora

namespace pellora {
namespace {

// A virtual X display of its own (no window manager on it), for as long as the test runs; absent
// when the machine has no Xvfb.
class VirtualDisplay {
public:
    VirtualDisplay(int width, int height) {
        int fds[2];
        if (pipe(fds) != 0) return;
        const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
        const std::string fd = std::to_string(fds[1]);
        _pid = fork();
        if (_pid == 0) {
            close(fds[0]);
            const int null = open("/dev/null", O_WRONLY);
            if (null >= 0) dup2(null, STDERR_FILENO);
            // Xvfb picks a free display number and writes it to the descriptor.
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten",
                   "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        if (_pid < 0) {
            close(fds[0]);
            return;
        }
        std::string number;
        char c = 0;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (!number.empty()) _display = ":" + number;
    }
    ~VirtualDisplay() {
        if (_pid > 0) {
            kill(_pid, SIGTERM);
            waitpid(_pid, nullptr, 0);
        }
    }
    const std::string& name() const { return _display; }

private:
    pid_t _pid = -1;
    std::string _display;
};

// F11 and the full-screen setting on a display with no window manager: the window really takes
// the whole display, the game's picture is the window's real size, and going back restores the
// window's size and place; twice over, as a player presses it.
TEST(SdlWindow, TheFullScreenTakesTheDisplaysRealSizeAndGivesTheWindowBack) {
    VirtualDisplay display(1280, 800);
    if (display.name().empty()) GTEST_SKIP() << "no Xvfb to give the window a display";
    ASSERT_EQ(setenv("DISPLAY", display.name().c_str(), 1), 0);
    ASSERT_EQ(setenv("SDL_VIDEODRIVER", "x11", 1), 0);
    ASSERT_EQ(setenv("SDL_RENDER_DRIVER", "software", 1), 0);
    {
        SdlWindowOptions options;
        options.width = 400;
        options.height = 300;
        SdlWindow window(options);
        SDL_Window* sdl = SDL_GetWindowFromID(1);
        ASSERT_NE(sdl, nullptr);
        SdlEventSource source;
        auto settle = [&] {
            for (int i = 0; i < 20; ++i) {
                window.PumpEvents(source);
                SDL_Delay(10);
            }
        };
        settle();
        int x = 0, y = 0;
        SDL_GetWindowPosition(sdl, &x, &y);
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            SDL_Event f11 = Key(SDL_KEYDOWN, SDLK_F11);
            ASSERT_EQ(SDL_PushEvent(&f11), 1);
            settle();
            EXPECT_TRUE(window.IsFullscreen());
            EXPECT_EQ(window.width(), 1280);
            EXPECT_EQ(window.height(), 800);
            int w = 0, h = 0;
            SDL_GetWindowSize(sdl, &w, &h);
            EXPECT_EQ(w, 1280) << "the window itself, not only the picture";
            EXPECT_EQ(h, 800);
            std::vector<InputEvent> polled;
            source.Poll(polled);
            const auto told = std::find_if(polled.begin(), polled.end(), [](const InputEvent& e) {
                return e.type == InputEventType::FullScreenChanged;
            });
            ASSERT_NE(told, polled.end()) << "the game hears of the switch";
            EXPECT_TRUE(told->fullScreen);

            window.SetFullscreen(false);  // the settings page's switch
            settle();
            EXPECT_FALSE(window.IsFullscreen());
            EXPECT_EQ(window.width(), 400);
            EXPECT_EQ(window.height(), 300);
            int bx = 0, by = 0;
            SDL_GetWindowPosition(sdl, &bx, &by);
            EXPECT_EQ(bx, x);
            EXPECT_EQ(by, y);
        }
    }
    ASSERT_TRUE(test::UseOffscreenVideo());
}

}  // namespace
}  // namespace pellora
