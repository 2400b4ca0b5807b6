#pragma once

// The panel over a built tower: damage (or slowing in percent for a frost tower), reload time,
// sell price and the sell button, whose image turns red while the sell is armed. In the level it
// flips its two halves so that it stays on screen near the top and bottom edges.

#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace pellora {

class GameObject;
class Image;
class Text;

class SelectedTowerPanel : public Component {
public:
    struct Layout {
        Ref<GameObject> topPanel, bottomPanel;
        Ref<Image> sellTowerButtonImage;
        Ref<Text> damageText, reloadText, sellPriceText;
        Ref<GameObject> swordIcon;
        Ref<GameObject> frostIcon;  // optional
        // Declared by the layout but not driven: the panel shows no upgrade information.
        Ref<GameObject> upgradeTowerButton, upgradeLock;
        Ref<Text> upgradePriceText;
    };
    void SetLayout(Layout layout) { _layout = std::move(layout); }
    // Placed in the level next to the tower rather than fixed on the screen.
    bool InWorldSpace = true;

    static constexpr float TOP_VIEW_SHIFT = 55.0f;
    static constexpr float BOTTOM_VIEW_SHIFT = 53.0f;

    void SetTowerParameters(float damage, float reload, float slowRatio);
    void SetSellPrice(int32_t value);
    void HighlightSellButton(Color color);
    void SetDefaultView();
    void SetTopView();
    void SetBottomView();
    // The layout has no upgrade display: these do nothing.
    void SetUpgradePrice(int32_t value);
    void SetUpgradeLocked();
    void SetUpgradeEnabled(bool enabled);

    // --- state, for tests -------------------------------------------------------------------------
    const Layout& GetLayout() const { return _layout; }
    float GetTopYPos() const { return _topYPos; }
    float GetBottomYPos() const { return _bottomYPos; }

    // Number texts as the panel writes them: whole percent for slowing, the shortest form with
    // up to 7 significant digits otherwise.
    static std::string FormatPercent(float ratio);
    static std::string FormatGeneral(float value);

protected:
    void Awake() override;

private:
    void RecordPositions();

    Layout _layout;
    float _topYPos = 0.0f;
    float _bottomYPos = 0.0f;
    bool _positionsRecorded = false;
};

}  // namespace pellora
