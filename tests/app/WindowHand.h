#pragma once

// A player's hand on a test window: presses, drags and hovers pushed into SDL's own event queue,
// one frame of the game between each, so they reach the game the way a mouse's do.

#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <string_view>
#include <utility>

#include "app/WindowGame.h"
#include "content/LevelSnapshot.h"
#include "game/GameController.h"
#include "level/LevelRoutes.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

namespace pellora::test {

class WindowHand {
public:
    static constexpr float STEP = 1.0f / 60.0f;
    static constexpr int DRAG_STEPS = 12;

    explicit WindowHand(WindowGame& game) : _game(game) {}

    // Called after every frame the hand runs.
    void SetAfterFrame(std::function<void()> afterFrame) { _afterFrame = std::move(afterFrame); }

    // False once the game has stopped.
    bool Frames(int count) {
        for (int i = 0; i < count; ++i) {
            if (!_game.Frame(STEP)) return false;
            if (_afterFrame) _afterFrame();
        }
        return true;
    }

    Vec2 ElementCentre(std::string_view name) {
        GameObject* o = _game.scene().Find(name);
        EXPECT_NE(o, nullptr) << name;
        auto* rect = o ? o->GetComponent<RectTransform>() : nullptr;
        if (!rect) return {};
        const Rect r = rect->GetScreenRect();
        return {r.x + r.width / 2.0f, r.y + r.height / 2.0f};
    }

    Vec2 CellPoint(int row, int column) {
        auto* controller = _game.scene().FindObjectOfType<GameController>();
        Camera* camera = Camera::main(_game.scene());
        EXPECT_TRUE(controller && camera);
        if (!controller || !camera) return {};
        const Vec2Int size = controller->GetLevelSize();
        return camera->WorldToScreenPoint(CellCentre(LevelPositionOf(size.x, size.y), {row, column})).xy();
    }

    void Move(Vec2 screen, bool held) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = static_cast<Sint32>(screen.x);
        e.motion.y = FlippedY(screen.y);
        e.motion.state = held ? SDL_BUTTON_LMASK : 0;
        SDL_PushEvent(&e);
    }

    void Button(Vec2 screen, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<Sint32>(screen.x);
        e.button.y = FlippedY(screen.y);
        SDL_PushEvent(&e);
    }

    // A key down one frame and up the next (sym: SDLK_j and the like).
    bool Key(SDL_Keycode sym) {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event e{};
            e.type = type;
            e.key.keysym.sym = sym;
            SDL_PushEvent(&e);
            if (!Frames(1)) return false;
        }
        return true;
    }

    bool Click(Vec2 screen) {
        Move(screen, false);
        Button(screen, true);
        if (!Frames(1)) return false;
        Button(screen, false);
        return Frames(1);
    }

    // Press at from, move there in steps a frame apart, release at to.
    bool Drag(Vec2 from, Vec2 to) {
        Move(from, false);
        Button(from, true);
        if (!Frames(1)) return false;
        for (int i = 1; i <= DRAG_STEPS; ++i) {
            const float f = static_cast<float>(i) / DRAG_STEPS;
            Move(from + (to - from) * f, true);
            if (!Frames(1)) return false;
        }
        Button(to, false);
        return Frames(1);
    }

    bool DragTowerTo(int row, int column) {
        return Drag(ElementCentre("TowerButton1"), CellPoint(row, column));
    }

    // The level's n-th plot, row by row from the top, whether or not a tower stands there: the
    // tests build on what the level file offers, whatever its shape.
    Vec2Int Plot(size_t n) {
        const LevelSnapshot level = ReadLevelSnapshot(_game.scene());
        for (int32_t row = 0; row < level.rows; ++row)
            for (int32_t column = 0; column < level.columns; ++column)
                if (level.IsPlot({row, column}) && n-- == 0) return {row, column};
        ADD_FAILURE() << "the level has too few plots";
        return {};
    }

    bool BuildOnPlot(size_t n) {
        const Vec2Int cell = Plot(n);
        return DragTowerTo(cell.x, cell.y);
    }

private:
    Sint32 FlippedY(float y) const {
        return static_cast<Sint32>(static_cast<float>(_game.window().height()) - y);
    }

    WindowGame& _game;
    std::function<void()> _afterFrame;
};

}  // namespace pellora::test
