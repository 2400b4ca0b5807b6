#pragma once

// What the in-game interface tells the session: every press the player makes on the HUD, the
// tower panels and the result screens. The interface owns no game state; the session decides and
// then calls the interface back to show what changed. Implemented by the game controller and by
// the demo game behind the menu.

#include <cstdint>

namespace pellora {

class IInterfaceControllerDelegate {
public:
    virtual ~IInterfaceControllerDelegate() = default;

    // A tower kind (TowerTypes value) was chosen on the buy-tower panel. True: the session bought
    // the previewed tower on this second choice, and the interface then closes the panels.
    virtual bool PreviewTower(int32_t type) = 0;
    virtual void BuySelectedTower() = 0;
    // Toggles the game speed; returns the new speed level (1 or 2).
    virtual int32_t ChangeSpeed() = 0;
    virtual int32_t GetGold() = 0;
    virtual void UpgradeTower() = 0;
    // The sell button's second press.
    virtual void SellTower() = 0;
    // Cancel-build and deselect buttons, and whenever a result screen opens.
    virtual void DeselectTower() = 0;
    virtual void PauseGame(bool pause) = 0;
    virtual void RestartClickedOnPause() = 0;
    virtual void RestartClickedAfterGameOver() = 0;
    virtual void MainMenuClicked() = 0;
    virtual void NextLevelClicked() = 0;
    // A tower button of the bar was pressed to be dragged onto the field (TowerTypes value).
    virtual void TowerDragStarted(int32_t type) = 0;
    virtual void TowerDragEnded(int32_t type) = 0;
    // The drag was called off before the drop: nothing is built, the cursor goes.
    virtual void TowerDragCancelled(int32_t /*type*/) {}
    // A kind picked by a key, built by the next click on a plot.
    virtual void TowerPicked(int32_t type) { TowerDragStarted(type); }
};

}  // namespace pellora
