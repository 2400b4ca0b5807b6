#pragma once

// The panel of a built tower: what the tower does (damage, or slowing in percent for a frost
// tower, and reload time; for the Upgrade tower the level it gives the towers around it), the
// upgrade button with its price (shown only for kinds that can be upgraded, greyed while the
// gold is short, a padlock at the level's limit), and the sell button with its price, which once
// armed reads as a confirmation in a warning colour.
//
// On the screen canvas (the game's layout) it stands beside the tower without covering it and
// inside the screen, following the tower while the camera moves. In the level (InWorldSpace) it
// sits on the tower and flips its two halves so that it stays on screen near the top and bottom
// edges.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Rect.h"
#include "platform/math/Vec.h"

namespace pellora {

class GameObject;
class Image;
class RectTransform;
class Text;

class SelectedTowerPanel : public Component {
public:
    struct Layout {
        Ref<GameObject> topPanel, bottomPanel;
        Ref<Image> sellTowerButtonImage;
        Ref<Text> damageText, reloadText, sellPriceText;
        Ref<GameObject> swordIcon;
        Ref<GameObject> frostIcon;  // optional
        Ref<GameObject> upgradeTowerButton, upgradeLock;
        Ref<Text> upgradePriceText;
        // Shown instead of the damage and reload for the Upgrade tower; optional.
        Ref<GameObject> upgradeGivesIcon, reloadIcon;
        Ref<Text> upgradeGivesText;
        Ref<GameObject> sellIcon;  // optional: a coin beside the price, hidden while the sell asks
        // Optional: a line or two on where the tower's level comes from, or what its upgrade gives.
        Ref<Text> noteText;
        // Interface elements the panel keeps clear of where it can (the counters, the top buttons).
        std::vector<Ref<RectTransform>> keepClearOf;
    };
    void SetLayout(Layout layout) { _layout = std::move(layout); }
    // Placed in the level next to the tower rather than fixed on the screen.
    bool InWorldSpace = true;

    static constexpr float TOP_VIEW_SHIFT = 55.0f;
    static constexpr float BOTTOM_VIEW_SHIFT = 53.0f;
    // Screen pixels between the tower's cell and the panel, and between the panel and the edge.
    static constexpr float SCREEN_GAP = 8.0f;

    void SetTowerParameters(float damage, float reload, float slowRatio);
    void SetSellPrice(int32_t value);
    void HighlightSellButton(Color color);
    void SetDefaultView();
    void SetTopView();
    void SetBottomView();
    // The upgrade controls: the price (unlocks the button), the padlock at the level's limit,
    // greyed while the gold is short, and whether the kind can be upgraded at all.
    void SetUpgradePrice(int32_t value);
    void SetUpgradeLocked();
    void SetUpgradeEnabled(bool enabled);
    void SetUpgradeAvailable(bool available);
    // The Upgrade tower's stats: the levels it adds to each tower around it.
    void SetUpgradeTowerParameters(int32_t levelsGiven);
    // Armed: the sell price reads as a question in the warning colour.
    void SetSellArmed(bool armed);
    // The note under the stats; empty hides it.
    void SetNote(std::string text);

    // On the screen canvas: stand beside the tower at that world point (and keep doing so).
    void ShowBeside(Vec3 towerWorldPosition);
    Vec3 GetTowerWorldPosition() const { return _towerWorld; }
    // Where a panel of that pixel size goes beside a cell of cellPixels centred on tower, on a
    // screen of that size, leaving the tower and its eight neighbours in sight: right of them,
    // else left, below or above, inside the screen; the first place that covers none of the
    // rectangles to avoid (the other towers, the HUD), else the one that covers fewest, and where
    // the screen is too small for that, the one that leaves at least the tower itself.
    static Vec2 PlaceBeside(Vec2 tower, float cellPixels, Vec2 panelSize, Vec2 screen,
                            const std::vector<Rect>& avoid = {});

    // --- state, for tests -------------------------------------------------------------------------
    const Layout& GetLayout() const { return _layout; }
    float GetTopYPos() const { return _topYPos; }
    float GetBottomYPos() const { return _bottomYPos; }

    // Number texts as the panel writes them: whole percent for slowing, the shortest form with
    // up to 7 significant digits otherwise.
    static std::string FormatPercent(float ratio);
    static std::string FormatGeneral(float value);

    bool IsUpgradeLocked() const { return _upgradeLocked; }
    bool IsUpgradeEnabled() const { return _upgradeEnabled; }
    bool IsUpgradeAvailable() const { return _upgradeAvailable; }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void RecordPositions();
    void FollowTower();
    void RefreshUpgradeButton();
    // The damage and reload of a shooting tower, or the Upgrade tower's line.
    void ShowStats(bool shooting);

    Layout _layout;
    Vec3 _towerWorld{};
    bool _followsTower = false;
    bool _upgradeLocked = false;
    bool _upgradeEnabled = false;
    bool _upgradeAvailable = true;
    int32_t _sellPrice = 0;
    float _topYPos = 0.0f;
    float _bottomYPos = 0.0f;
    bool _positionsRecorded = false;
};

}  // namespace pellora
