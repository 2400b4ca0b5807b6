#pragma once

// The built-in player's hands: everything it does goes through the headless pointer, as a
// player's finger would. It drags a tower button onto a cell, sells through the tower's panel,
// taps crystals, drags the lightning onto an enemy, presses the speed button, and swipes the
// camera first when the point it wants is not where the screen leaves it free. Each act says
// whether the game took it; nothing here reaches into the game's logic.

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/core/Ref.h"
#include "platform/math/Vec.h"
#include "vocabulary/Enums.h"

namespace pellora {

class BotField;
class GameObject;
class InputDriver;
class Scene;

class BotActions {
public:
    // Ticks that many frames of the session.
    using TickFunction = std::function<void(int frames)>;

    BotActions(Scene& scene, InputDriver& input, TickFunction tick, BotField& field);

    void Tick(int frames);
    Vec2 ScreenSize() const;
    void Click(Vec2 screen);

    // Drags the kind's button onto the cell; whether that kind stands there now. A drop the game
    // refused marks the cell refused in the field.
    bool Build(TowerTypes kind, Vec2Int cell);
    // Taps the tower, then the sell button twice (the first press only arms it); whether the
    // cell is empty now (else the cell is marked refused). False also when the tower is not on
    // the screen.
    bool Sell(Vec2Int cell);
    // Taps the first crystal lying on the field (panning to it first); whether one was tapped.
    bool CollectCrystal();
    // Brings the world point into the part of the screen the bot acts on.
    void ShowForStrike(Vec3 world);
    // Drags the lightning button onto the enemy, following it while the finger moves. False when
    // it is not where the bot acts or there is no button to drag.
    bool Strike(const Ref<GameObject>& enemy);
    void SetFastSpeed();

private:
    std::optional<Vec2> ScreenOf(Vec3 world) const;
    // Swipes until the world point is near the screen point (or the camera stops at its bounds).
    void PanToShow(Vec3 world, Vec2 screen);
    // Whether a screen point is one the bot acts on without panning first: over the field where
    // the HUD leaves it free, and where a drag there would not scroll the camera. When the camera
    // shows the whole level that is all of the free part of the screen.
    bool InSafeArea(Vec2 screen) const;
    // Closes a tower selection the bot made by accident (a swipe that began on a tower).
    void EnsureNothingSelected();
    // Where the bot wants what it acts on: a little below the middle of the screen.
    Vec2 Target() const;

    Scene& _scene;
    InputDriver& _input;
    TickFunction _tick;
    BotField& _field;
};

}  // namespace pellora
