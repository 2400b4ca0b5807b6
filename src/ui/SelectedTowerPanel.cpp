/*
 * Fills and places the panel of a built tower. The setters write straight into labels and icons
 * through references looked up on each call, so an element the layout leaves empty is skipped. The
 * upgrade setters change three flags and let RefreshUpgradeButton turn them into what is shown.
 * For placing there are two separate paths: the three view methods move the panel's halves from
 * their recorded heights, while ShowBeside stores a world point that LateUpdate keeps following on
 * the screen canvas. The layout has to be set before the first view, because the heights are
 * recorded once.
 */
#include "ui/SelectedTowerPanel.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdio>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "towers/TowerController.h"
#include "ui/UiText.h"
#include "vocabulary/CuePalette.h"

namespace pellora {

namespace {

// Replaces the whole local position, so a half also loses its sideways and depth offset: x and z
// become 0.
void SetHalfY(const Ref<GameObject>& half, float y) {
    if (GameObject* o = half.Get()) o->transform().SetLocalPosition({0.0f, y, 0.0f});
}

void Show(const Ref<GameObject>& object, bool active) {
    if (GameObject* o = object.Get()) o->SetActive(active);
}

void Write(const Ref<Text>& label, std::string text) {
    if (Text* t = label.Get()) t->text = std::move(text);
}

}  // namespace

// A ratio of 0.35 gives "35%", and 0.125 gives 12.5, which rounds to "13%".
std::string SelectedTowerPanel::FormatPercent(float ratio) {
    // Whole percent, halves away from zero.
    return std::to_string(static_cast<long>(std::lround(ratio * 100.0f))) + "%";
}

// The %g form drops trailing zeros: 2.0 reads "2" and 1.50 reads "1.5". From ten million up it
// switches to an exponent, "1e+07". Seven digits with sign and exponent fit well within the 32
// characters.
std::string SelectedTowerPanel::FormatGeneral(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
    return buffer;
}

void SelectedTowerPanel::Awake() { RecordPositions(); }

void SelectedTowerPanel::RecordPositions() {
    // The panel is usually laid out switched off; its first view may be asked for before it
    // ever woke, so the halves' places are taken on first need.
    if (_positionsRecorded) return;
    // The heights must be read before a view moves a half, or a shifted place would count as the
    // laid-out one. A missing half keeps height 0 and is not looked for again, since the flag is
    // set either way.
    if (GameObject* top = _layout.topPanel.Get()) _topYPos = top->transform().localPosition().y;
    if (GameObject* bottom = _layout.bottomPanel.Get()) _bottomYPos = bottom->transform().localPosition().y;
    _positionsRecorded = true;
}

void SelectedTowerPanel::SetTowerParameters(float damage, float reload, float slowRatio) {
    // Slowing above zero marks a frost tower: its percentage takes the damage's place in the same
    // label, and the damage passed in is not shown.
    if (slowRatio > 0.0f) {
        Write(_layout.damageText, FormatPercent(slowRatio));
        Show(_layout.swordIcon, false);
        Show(_layout.frostIcon, true);
    } else {
        Write(_layout.damageText, FormatGeneral(damage));
        Show(_layout.swordIcon, true);
        Show(_layout.frostIcon, false);
    }
    Write(_layout.reloadText, FormatGeneral(reload));
    // Comes after the icon choice and leaves it standing, because ShowStats(true) does not touch
    // the sword or the frost icon.
    ShowStats(true);
}

void SelectedTowerPanel::HighlightSellButton(Color color) {
    if (Image* image = _layout.sellTowerButtonImage.Get()) image->color = color;
}

void SelectedTowerPanel::SetDefaultView() {
    RecordPositions();
    SetHalfY(_layout.topPanel, _topYPos);
    SetHalfY(_layout.bottomPanel, _bottomYPos);
}

// Near one edge the bottom half jumps over the top one: with the top half at 40 it goes to 40 + 55
// = 95. Both heights come from the recorded values, not the current ones, so repeated calls or a
// switch straight from another view do not add up.
void SelectedTowerPanel::SetTopView() {
    RecordPositions();
    SetHalfY(_layout.topPanel, _topYPos);
    SetHalfY(_layout.bottomPanel, _topYPos + TOP_VIEW_SHIFT);
}

// The mirror case: the top half goes under the bottom one, so a bottom half at -40 puts it at -40
// - 53 = -93.
void SelectedTowerPanel::SetBottomView() {
    RecordPositions();
    SetHalfY(_layout.topPanel, _bottomYPos - BOTTOM_VIEW_SHIFT);
    SetHalfY(_layout.bottomPanel, _bottomYPos);
}

void SelectedTowerPanel::SetUpgradeTowerParameters(int32_t levelsGiven) {
    std::string gives = UiText::Localised("upgrade_gives");
    // The 8 is the length of "{levels}", braces included. The first marker is replaced, and a
    // translation without one is shown as it stands.
    if (const size_t at = gives.find("{levels}"); at != std::string::npos)
        gives.replace(at, 8, std::to_string(levelsGiven));
    Write(_layout.upgradeGivesText, gives);
    ShowStats(false);
}

void SelectedTowerPanel::ShowStats(bool shooting) {
    // Switches the two icons off but not on: which of them a shooting tower shows is decided in
    // SetTowerParameters.
    if (!shooting) {
        Show(_layout.swordIcon, false);
        Show(_layout.frostIcon, false);
    }
    Show(_layout.reloadIcon, shooting);
    for (const Ref<Text>* label : {&_layout.damageText, &_layout.reloadText})
        if (Text* t = label->Get()) t->gameObject().SetActive(shooting);
    Show(_layout.upgradeGivesIcon, !shooting);
    if (Text* t = _layout.upgradeGivesText.Get()) t->gameObject().SetActive(!shooting);
}

void SelectedTowerPanel::SetSellPrice(int32_t value) {
    // Stored first, because SetSellArmed writes this value into the text. A new price also takes
    // back a pending confirmation.
    _sellPrice = value;
    SetSellArmed(false);
}

void SelectedTowerPanel::SetSellArmed(bool armed) {
    // The word says what the button does; armed, the same words ask, in the warning colour.
    std::string text = UiText::Localised(armed ? "sell_confirm" : "sell_label");
    if (const size_t at = text.find("{price}"); at != std::string::npos)
        text.replace(at, 7, std::to_string(_sellPrice));
    Write(_layout.sellPriceText, text);
    if (armed) HighlightSellButton(CuePalette::Current().sellArmed);
    // The coin makes way for the question and returns when the sell is disarmed.
    Show(_layout.sellIcon, !armed);
}

void SelectedTowerPanel::SetNote(std::string text) {
    Text* note = _layout.noteText.Get();
    if (!note) return;
    // The emptiness has to be tested before the move below, which leaves the string's content
    // unspecified.
    note->gameObject().SetActive(!text.empty());
    note->text = std::move(text);
}

// Lifts the lock but does not make the button pressable: SetUpgradeLocked cleared the enabled
// flag, so after a lock SetUpgradeEnabled(true) must follow this call.
void SelectedTowerPanel::SetUpgradePrice(int32_t value) {
    _upgradeLocked = false;
    Write(_layout.upgradePriceText, std::to_string(value));
    RefreshUpgradeButton();
}

void SelectedTowerPanel::SetUpgradeLocked() {
    _upgradeLocked = true;
    _upgradeEnabled = false;
    RefreshUpgradeButton();
}

void SelectedTowerPanel::SetUpgradeEnabled(bool enabled) {
    // A request to enable while locked is stored as false, not remembered, so lifting the lock
    // later does not bring it back.
    _upgradeEnabled = enabled && !_upgradeLocked;
    RefreshUpgradeButton();
}

void SelectedTowerPanel::SetUpgradeAvailable(bool available) {
    _upgradeAvailable = available;
    RefreshUpgradeButton();
}

void SelectedTowerPanel::RefreshUpgradeButton() {
    GameObject* button = _layout.upgradeTowerButton.Get();
    // Without a button the padlock and the price are left as they are too.
    if (!button) return;
    button->SetActive(_upgradeAvailable);
    Show(_layout.upgradeLock, _upgradeLocked);
    if (Text* price = _layout.upgradePriceText.Get()) price->gameObject().SetActive(!_upgradeLocked);
    // Greyed (the button's disabled tint) while short of gold or locked; pressing it then does nothing.
    if (auto* pressable = button->GetComponent<Button>()) pressable->SetInteractable(_upgradeEnabled);
}

// --- beside the tower, on the screen -------------------------------------------------------------

Vec2 SelectedTowerPanel::PlaceBeside(Vec2 tower, float cellPixels, Vec2 panel, Vec2 screen,
                                     const std::vector<Rect>& avoid) {
    const float gap = SCREEN_GAP;
    const float half = cellPixels * 0.5f;
    // The tower and its eight neighbours: what an Upgrade tower raises, what a player sizes a
    // tower up against.
    const float reach = cellPixels * 1.5f;
    // The lower limit wins when the panel is wider than the screen: std::clamp needs its low bound
    // not above its high one, and max sees to that. On an 800 pixel screen a 300 pixel panel may
    // start between 8 and 800 - 8 - 300 = 492.
    auto clampX = [&](float x) { return std::clamp(x, gap, std::max(gap, screen.x - gap - panel.x)); };
    auto clampY = [&](float y) { return std::clamp(y, gap, std::max(gap, screen.y - gap - panel.y)); };
    const Rect cell{tower.x - half, tower.y - half, cellPixels, cellPixels};
    // For a tower at x 400 with 40 pixel cells the reach is 60, so the block spans 340 to 460. The
    // panel's left edge then goes to 468 on the right side, or a 300 pixel panel to 32 on the
    // left.
    const Rect block{tower.x - reach, tower.y - reach, 3.0f * cellPixels, 3.0f * cellPixels};
    // Right, left, below, above the block, each kept inside the screen, against its edge where
    // the block is near one (a tower scrolled off the screen still gets its panel on it).
    const Vec2 candidates[] = {
        {clampX(tower.x + reach + gap), clampY(tower.y - panel.y * 0.5f)},
        {clampX(tower.x - reach - gap - panel.x), clampY(tower.y - panel.y * 0.5f)},
        {clampX(tower.x - panel.x * 0.5f), clampY(tower.y - reach - gap - panel.y)},
        {clampX(tower.x - panel.x * 0.5f), clampY(tower.y + reach + gap)},
    };
    // The first place that leaves the tower, then its neighbours, then the rectangles to avoid
    // most in sight.
    Vec2 best = candidates[0];
    // Worse than a score any candidate can get, so the first candidate replaces it.
    std::array<int, 3> bestScore{INT_MAX, INT_MAX, INT_MAX};
    for (const Vec2& at : candidates) {
        const Rect placed{at.x, at.y, panel.x, panel.y};
        int covered = 0;
        for (const Rect& r : avoid) covered += placed.Overlaps(r) ? 1 : 0;
        // Arrays compare element by element from the front, which ranks the three concerns: {0, 0,
        // 5} beats {0, 1, 0}, since no number of avoided rectangles outweighs covering a
        // neighbour.
        const std::array<int, 3> score{placed.Overlaps(cell) ? 1 : 0, placed.Overlaps(block) ? 1 : 0,
                                       covered};
        // Strictly less, so on a tie the earlier candidate stays: right before left before below
        // before above.
        if (score < bestScore) {
            best = at;
            bestScore = score;
        }
        // No later place can beat a score of all zeros.
        if (score == std::array<int, 3>{0, 0, 0}) break;
    }
    return best;
}

void SelectedTowerPanel::ShowBeside(Vec3 towerWorldPosition) {
    _towerWorld = towerWorldPosition;
    _followsTower = true;
    // Placed at once, so the panel does not stand at its old spot until the next LateUpdate.
    FollowTower();
}

void SelectedTowerPanel::LateUpdate() {
    if (_followsTower && !InWorldSpace) FollowTower();
}

// Works in screen pixels throughout and goes back to canvas units in the last step. Without a
// rect, a camera or a canvas the panel stays where it is.
void SelectedTowerPanel::FollowTower() {
    auto* rect = GetComponent<RectTransform>();
    Camera* camera = Camera::main(scene());
    Canvas* canvas = rect ? rect->canvas() : nullptr;
    if (!rect || !camera || !canvas) return;
    const float scale = canvas->rootCanvas()->scaleFactor();
    // The scale divides the position at the end, so zero must not get through.
    if (scale <= 0.0f) return;
    const Vec2 tower = camera->WorldToScreenPoint(_towerWorld).xy();
    // The pixels one world unit takes, which treats a cell as one unit wide: 0.025 units per pixel
    // give a 40 pixel cell.
    const float cellPixels = 1.0f / camera->worldUnitsPerPixel();
    const Vec2 size = rect->sizeDelta * scale;
    const Vec2 screen{static_cast<float>(camera->pixelWidth()), static_cast<float>(camera->pixelHeight())};
    // The other towers and the HUD stay in sight where the screen allows it.
    std::vector<Rect> towers;
    // Hidden elements cover nothing and are left out.
    for (const Ref<RectTransform>& block : _layout.keepClearOf)
        if (RectTransform* r = block.Get(); r && r->gameObject().activeInHierarchy())
            towers.push_back(r->GetScreenRect());
    for (TowerController* other : scene().FindObjectsOfType<TowerController>()) {
        const Vec2 p = camera->WorldToScreenPoint(other->transform().position()).xy();
        // The panel knows its tower by place alone, so a tower within a pixel of that point counts
        // as its own. PlaceBeside scores that cell separately.
        if (Vec2::Distance(p, tower) < 1.0f) continue;
        towers.push_back({p.x - cellPixels * 0.5f, p.y - cellPixels * 0.5f, cellPixels, cellPixels});
    }
    const Vec2 at = PlaceBeside(tower, cellPixels, size, screen, towers);
    // With anchors and pivot in the lower left corner, the anchored position is the panel's own
    // corner, which is what PlaceBeside returns. At a scale of 1.5, pixel 468 becomes 312 canvas
    // units.
    rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect->pivot = {0.0f, 0.0f};
    rect->anchoredPosition = at / scale;
}

}  // namespace pellora
