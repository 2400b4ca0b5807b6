#include "bot/BotActions.h"

#include <cmath>

#include "bot/BotField.h"
#include "content/LevelSnapshot.h"
#include "content/ui/GameHud.h"
#include "game/GameController.h"
#include "game/TowerPlacement.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/headless/InputDriver.h"
#include "platform/math/Rect.h"
#include "platform/render/Camera.h"
#include "scenery/CameraFraming.h"
#include "scenery/MoveByDrag.h"
#include "towers/DropItem.h"
#include "towers/TowerController.h"

namespace pellora {

namespace {

// Where the bot wants a cell it drops a tower on: the finger then rests a little below the middle
// of the screen, clear of the tower bar, the HUD and the zones where the camera scrolls by itself.
constexpr float TARGET_X = 0.5f;
constexpr float TARGET_Y = 0.56f;
constexpr float SAFE_LEFT = 0.25f, SAFE_RIGHT = 0.75f, SAFE_BOTTOM = 0.34f, SAFE_TOP = 0.62f;
// Longest single swipe, in pixels, and how many a pan may take.
constexpr float MAX_SWIPE = 280.0f;
constexpr int MAX_SWIPES = 6;

}  // namespace

BotActions::BotActions(Scene& scene, InputDriver& input, TickFunction tick, BotField& field)
    : _scene(scene), _input(input), _tick(std::move(tick)), _field(field) {}

void BotActions::Tick(int frames) { _tick(frames); }

Vec2 BotActions::ScreenSize() const {
    const Screen& screen = _scene.Module<Screen>();
    return {static_cast<float>(screen.width()), static_cast<float>(screen.height())};
}

void BotActions::Click(Vec2 screen) { _input.Click(screen); }

std::optional<Vec2> BotActions::ScreenOf(Vec3 world) const { return _input.WorldToScreen(world); }

bool BotActions::InSafeArea(Vec2 screen) const {
    const Vec2 size = ScreenSize();
    const CameraFraming* framing = _scene.FindObjectOfType<CameraFraming>();
    const MoveByDrag* pan = _scene.FindObjectOfType<MoveByDrag>();
    if (framing && pan && pan->HasBounds() && pan->GetBoundsBottomLeft() == pan->GetBoundsTopRight()) {
        // The level is shown whole and the camera cannot move: anywhere on the free part will do.
        const Rect free = framing->GetFreeRect();
        return free.Contains(screen);
    }
    return screen.x >= SAFE_LEFT * size.x && screen.x <= SAFE_RIGHT * size.x &&
           screen.y >= SAFE_BOTTOM * size.y && screen.y <= SAFE_TOP * size.y;
}

void BotActions::PanToShow(Vec3 world, Vec2 screen) {
    const Vec2 size = ScreenSize();
    for (int i = 0; i < MAX_SWIPES; ++i) {
        const std::optional<Vec2> now = ScreenOf(world);
        if (!now) return;
        if (InSafeArea(*now)) return;
        Vec2 delta = screen - *now;
        const float length = std::sqrt(delta.x * delta.x + delta.y * delta.y);
        if (length > MAX_SWIPE) delta = delta * (MAX_SWIPE / length);
        const Vec2 from = size * 0.5f - delta * 0.5f;
        _input.Drag(from, [&]() { return from + delta; });
        EnsureNothingSelected();
        const std::optional<Vec2> after = ScreenOf(world);
        if (!after || std::abs(after->x - now->x) + std::abs(after->y - now->y) < 1.0f)
            return;  // at the bounds
    }
}

void BotActions::EnsureNothingSelected() {
    GameController* controller = _scene.FindObjectOfType<GameController>();
    if (!controller || controller->IsLevelOver()) return;
    const TowerPlacement* towers = controller->GetTowerPlacement();
    TowerController* selected = towers ? towers->GetSelectedTower() : nullptr;
    if (!selected) return;
    // A second tap on the selected tower closes the selection.
    if (const std::optional<Vec2> p = ScreenOf(selected->GetPosition())) Click(*p);
}

void BotActions::SetFastSpeed() {
    for (int i = 0; i < GameController::MAX_SPEED_LEVEL && _scene.time().timeScale() < 4.0f; ++i) {
        const std::optional<Vec2> p = _input.ObjectScreenPoint(GameHudNames::SPEED_BUTTON);
        if (!p) return;
        Click(*p);
    }
}

bool BotActions::Build(TowerTypes kind, Vec2Int cell) {
    PanToShow(_field.CellCentreOf(cell), Target());
    EnsureNothingSelected();
    const std::optional<Vec2> button =
        _input.ObjectScreenPoint(GameHudNames::TowerButton(static_cast<int>(kind)));
    if (!button) return false;
    // A mouse drops the tower where it points.
    _input.Drag(*button, [&]() { return ScreenOf(_field.CellCentreOf(cell)).value_or(*button); });
    const LevelSnapshot level = ReadLevelSnapshot(_scene);
    if (!level.running) return false;
    const TowerSnapshot* built = level.TowerAt(cell);
    if (built && built->type == kind) return true;
    _field.Refuse(cell);
    EnsureNothingSelected();
    return false;
}

bool BotActions::Sell(Vec2Int cell) {
    PanToShow(_field.CellCentreOf(cell), Target());
    EnsureNothingSelected();
    // Tap the tower, then the sell button twice: the first press only arms it.
    const std::optional<Vec2> p = ScreenOf(_field.CellCentreOf(cell));
    if (!p) return false;
    Click(*p);
    for (int press = 0; press < 2; ++press) {
        const std::optional<Vec2> sell = _input.ObjectScreenPoint(GameHudNames::SELL_BUTTON);
        if (!sell) break;
        Click(*sell);
    }
    if (!_scene.FindObjectOfType<GameController>()) return false;
    EnsureNothingSelected();
    if (ReadLevelSnapshot(_scene).TowerAt(cell)) {
        _field.Refuse(cell);
        return false;
    }
    return true;
}

bool BotActions::CollectCrystal() {
    auto onField = [&](const std::optional<Vec2>& p) {
        // Only where the field shows: the bars at the top and bottom would take the tap.
        return p && InSafeArea(*p);
    };
    for (DropItem* item : _scene.FindObjectsOfType<DropItem>()) {
        if (item->IsCollected()) continue;
        const Ref<DropItem> kept(item);
        std::optional<Vec2> p = ScreenOf(item->transform().position());
        // Crystals wait where they fell: one out of view is brought into it first.
        if (!onField(p)) {
            PanToShow(item->transform().position(), Target());
            if (!kept) return false;
            p = ScreenOf(item->transform().position());
            if (!onField(p)) continue;
        }
        Click(*p);
        EnsureNothingSelected();
        return true;  // the list changed
    }
    return false;
}

Vec2 BotActions::Target() const {
    const Vec2 size = ScreenSize();
    return {TARGET_X * size.x, TARGET_Y * size.y};
}

void BotActions::ShowForStrike(Vec3 world) { PanToShow(world, Target()); }

bool BotActions::Strike(const Ref<GameObject>& enemy) {
    GameObject* first = enemy.Get();
    if (!first) return false;
    const std::optional<Vec2> aim = ScreenOf(first->transform().position());
    if (!aim || !InSafeArea(*aim)) return false;
    const std::optional<Vec2> from = _input.ObjectScreenPoint(GameHudNames::LIGHTNING_BUTTON);
    if (!from) return false;
    // Follow the one aimed at while the finger moves.
    _input.Drag(*from, [&]() {
        GameObject* followed = enemy.Get();
        if (!followed) return *aim;
        return ScreenOf(followed->transform().position()).value_or(*aim);
    });
    return true;
}

}  // namespace pellora
