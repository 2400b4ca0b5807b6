// Towers dragged out of the bar and let go over a campaign field (kept with the test data), in the whole game
// scene, at a laptop's, a large monitor's and a phone's screen: with the view as the level opens
// and zoomed in and panned, with a mouse and with a finger. Just before the release the cell
// cursor must stand on the cell the tower then lands on, green, or red where it is refused; a
// refused drop says why and builds nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/GameControllerFixture.h"
#include "grid/EditorGrid.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "ui/NoticeLine.h"

namespace pellora::scenetest {
namespace {

// Level 6 on the field it had in an earlier release (kept with the test data), 15 x 11. Row 4 holds the plots
// (4, 4) and (4, 5) side by side, then the road (4, 6); (4, 3) is grass, no plot; the level places a Laser on
// (8, 12); (6, 7) is a plot with the plot (4, 7) two cells above it.
constexpr int32_t LEVEL = 6;
constexpr Vec2Int PLOT{4, 4};
constexpr Vec2Int NEXT_PLOT{4, 5};
constexpr Vec2Int ROAD{4, 6};
constexpr Vec2Int GRASS{4, 3};
constexpr Vec2Int PLACED_TOWER{8, 12};
constexpr Vec2Int LOW_PLOT{6, 7};
constexpr Vec2Int HIGH_PLOT{4, 7};

const char* const BUILD_ON_PLOT = "Build on an earth plot";
const char* const PLOT_TAKEN = "A tower already stands on this plot";

enum class Pointer { Mouse, Finger };
enum class View { Opening, ZoomedAndPanned };

struct DropCase {
    const char* what;
    TowerTypes kind;
    Pointer pointer;
    View view;
    // The pointer goes to this cell's centre plus the offset, in cells: along the world's axes for
    // a mouse, along the screen's for a finger (below the plot as the player sees it, whichever
    // way the view is turned).
    Vec2Int from;
    Vec2 offset;
    // Where the tower lands; none: refused, with the notice (empty: no word, a cancel).
    std::optional<Vec2Int> lands;
    const char* notice = "";
    // Let go back where the bar was, on the target that takes its place during a drag.
    bool overBar = false;
};

std::ostream& operator<<(std::ostream& out, const DropCase& c) { return out << c.what; }

const DropCase CASES[] = {
    {"plot centre", TowerTypes::Simple, Pointer::Mouse, View::Opening, PLOT, {0, 0}, PLOT},
    {"near the plot's edge", TowerTypes::Rocket, Pointer::Mouse, View::Opening, PLOT, {-0.45f, 0.4f}, PLOT},
    {"just short of the next plot",
     TowerTypes::Laser,
     Pointer::Mouse,
     View::Opening,
     PLOT,
     {0.45f, -0.3f},
     PLOT},
    {"just across onto the next plot",
     TowerTypes::Upgrade,
     Pointer::Mouse,
     View::Opening,
     PLOT,
     {0.55f, 0.0f},
     NEXT_PLOT},
    {"road", TowerTypes::Simple, Pointer::Mouse, View::Opening, ROAD, {0, 0}, std::nullopt, BUILD_ON_PLOT},
    {"grass that is no plot",
     TowerTypes::Rocket,
     Pointer::Mouse,
     View::Opening,
     GRASS,
     {0, 0},
     std::nullopt,
     BUILD_ON_PLOT},
    {"a tower the level placed",
     TowerTypes::Laser,
     Pointer::Mouse,
     View::Opening,
     PLACED_TOWER,
     {0.2f, 0},
     std::nullopt,
     PLOT_TAKEN},
    {"off the field",
     TowerTypes::Simple,
     Pointer::Mouse,
     View::Opening,
     {4, 0},
     {-0.8f, 0},
     std::nullopt,
     BUILD_ON_PLOT},
    {"back onto the bar",
     TowerTypes::Rocket,
     Pointer::Mouse,
     View::Opening,
     PLOT,
     {0, 0},
     std::nullopt,
     "",
     true},
    {"finger below the plot",
     TowerTypes::Simple,
     Pointer::Finger,
     View::Opening,
     LOW_PLOT,
     {0, -2.0f},
     LOW_PLOT},
    // Unturned, the finger is on the plot LOW_PLOT itself; on a turned screen on whatever lies
    // two cells below HIGH_PLOT as the player sees it.
    {"finger on a plot aims at the one above",
     TowerTypes::Laser,
     Pointer::Finger,
     View::Opening,
     HIGH_PLOT,
     {0.1f, -1.9f},
     HIGH_PLOT},
    {"finger on the road aims at grass",
     TowerTypes::Rocket,
     Pointer::Finger,
     View::Opening,
     {6, 6},
     {0, 0},
     std::nullopt,
     BUILD_ON_PLOT},
    {"zoomed: plot centre", TowerTypes::Simple, Pointer::Mouse, View::ZoomedAndPanned, PLOT, {0, 0}, PLOT},
    {"zoomed: just across onto the next plot",
     TowerTypes::Laser,
     Pointer::Mouse,
     View::ZoomedAndPanned,
     PLOT,
     {0.55f, 0.2f},
     NEXT_PLOT},
    {"zoomed: road",
     TowerTypes::Rocket,
     Pointer::Mouse,
     View::ZoomedAndPanned,
     ROAD,
     {0.3f, 0},
     std::nullopt,
     BUILD_ON_PLOT},
    {"zoomed: finger below the plot",
     TowerTypes::Upgrade,
     Pointer::Finger,
     View::ZoomedAndPanned,
     PLOT,
     {0.3f, -2.0f},
     PLOT},
};

const Vec2Int SCREENS[] = {{1280, 720}, {1920, 1080}, {390, 844}};

class TowerDrop : public GameSceneTest, public ::testing::WithParamInterface<std::tuple<Vec2Int, DropCase>> {
protected:
    struct Cursor {
        bool shown = false;
        Vec3 position{};
        Color tint{};
    };

    Vec2 ScreenOf(Vec3 world) { return input->WorldToScreen(world).value(); }
    Vec2 ScreenCentre() const {
        const Screen& screen = scene->Module<Screen>();
        return {static_cast<float>(screen.width()) * 0.5f, static_cast<float>(screen.height()) * 0.5f};
    }

    // Zooms in three notches about the cell, then swipes the field so the cell comes near the
    // middle of the screen, where dragging onto it does not scroll the view.
    void ZoomAndPan(Vec2Int cell) {
        const Camera* camera = Camera::main(*scene);
        const float openSize = camera->orthographicSize;
        input->script().Wheel(ScreenOf(CellCentreOf(cell)), {0.0f, 3.0f});
        runner->Frames(1);
        ASSERT_LT(camera->orthographicSize, openSize * 0.8f) << "the wheel zooms in";
        const Vec3 before = camera->transform().position();
        const Vec2 at = ScreenOf(CellCentreOf(cell));
        const Vec2 centre = ScreenCentre();
        input->Drag(at, {centre.x + (at.x - centre.x) * 0.2f, centre.y + (at.y - centre.y) * 0.2f}, 12);
        runner->Frames(1);
        const Vec3 after = camera->transform().position();
        ASSERT_GT(std::abs(after.x - before.x) + std::abs(after.y - before.y), 0.1f) << "the swipe pans";
    }

    Cursor CellCursor() const {
        Cursor c;
        GameObject* cursor = scene->Find(LevelTemplateNames::CELL_CURSOR_OBJECT);
        if (!cursor) return c;
        c.shown = true;
        c.position = cursor->transform().position();
        if (auto* sprite = cursor->GetComponent<SpriteRenderer>()) c.tint = sprite->color;
        return c;
    }

    // Presses the kind's button, moves to the target over a dozen frames (asked again each frame,
    // as the view may move), rests there a frame and lets go; the cell cursor as it was just
    // before the release.
    Cursor DragAndDrop(TowerTypes kind, Pointer pointer, const std::function<Vec2()>& target) {
        const Vec2 from = input->ObjectScreenPoint(GameHudNames::TowerButton(static_cast<int>(kind))).value();
        input->SetPointer(pointer == Pointer::Finger ? PointerKind::Finger : PointerKind::Mouse);
        input->PressAndMove(from, target);
        input->Move(target());
        input->Frames(1);
        const Cursor seen = CellCursor();
        const Vec2 to = target();
        input->Move(to);
        input->Release(to);
        input->Frames(2);
        input->SetPointer(PointerKind::Mouse);
        return seen;
    }

    std::vector<Vec2Int> TowerCells() const {
        std::vector<Vec2Int> cells;
        const TowersKeeper* keeper = Controller()->GetTowersKeeper();
        for (int32_t r = 0; r < keeper->Rows(); ++r)
            for (int32_t c = 0; c < keeper->Columns(); ++c)
                if (TowerOn({r, c})) cells.push_back({r, c});
        return cells;
    }

    std::string Notice() const {
        NoticeLine* notice = NoticeLine::Find(*scene);
        return notice ? notice->ShownText() : std::string();
    }
};

TEST_P(TowerDrop, LandsWhereTheCursorShowedOrSaysWhyNot) {
    const auto& [screen, c] = GetParam();
    StartLevel(LEVEL, LevelSource::TestDataFile, false, screen);
    if (c.view == View::ZoomedAndPanned) ZoomAndPan(c.from);
    const std::vector<Vec2Int> before = TowerCells();
    const int32_t gold = Controller()->GetGold();
    const int32_t price = scene->SceneModule<TowerPrices>().GetPrice(c.kind, 1);

    const Vec3 offset =
        c.pointer == Pointer::Finger ? Vec3(c.offset.Rotated(Camera::ViewRotation(*scene))) : Vec3(c.offset);
    auto target = [&]() -> Vec2 {
        if (c.overBar) return input->ObjectScreenPoint(GameHudNames::CANCEL_ACTION_PANEL).value();
        return ScreenOf(CellCentreOf(c.from) + offset);
    };
    const Cursor cursor = DragAndDrop(c.kind, c.pointer, target);

    std::vector<Vec2Int> built = TowerCells();
    std::erase_if(
        built, [&](Vec2Int cell) { return std::find(before.begin(), before.end(), cell) != before.end(); });
    ASSERT_TRUE(cursor.shown) << "the cursor shows while the tower is held";
    if (c.lands) {
        ASSERT_EQ(built, std::vector<Vec2Int>{*c.lands});
        EXPECT_EQ(TowerOn(*c.lands)->GetTowerType(), c.kind);
        EXPECT_NEAR(cursor.position.x, CellCentreOf(*c.lands).x, 1e-3f) << "the cursor stood where it landed";
        EXPECT_NEAR(cursor.position.y, CellCentreOf(*c.lands).y, 1e-3f);
        EXPECT_GT(cursor.tint.g, 0.9f) << "green where it may stand";
        EXPECT_EQ(Controller()->GetGold(), gold - price);
        EXPECT_EQ(Notice(), "");
    } else {
        EXPECT_TRUE(built.empty()) << "nothing is built";
        EXPECT_EQ(Controller()->GetGold(), gold);
        EXPECT_EQ(Notice(), c.notice);
        if (c.overBar)
            EXPECT_EQ(cursor.tint.a, 0.0f) << "over the bar the cursor fades out: letting go cancels";
        else
            EXPECT_GT(cursor.tint.r, 0.9f) << "red where it may not stand";
    }
    EXPECT_FALSE(Controller()->GetGridController()->IsCursorActive()) << "the cursor goes after the drop";
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<Vec2Int, DropCase>>& info) {
    const auto& [screen, c] = info.param;
    std::string name = std::to_string(screen.x) + "x" + std::to_string(screen.y) + "_";
    for (const char* p = c.what; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(ThreeScreens, TowerDrop,
                         ::testing::Combine(::testing::ValuesIn(SCREENS), ::testing::ValuesIn(CASES)),
                         CaseName);

}  // namespace
}  // namespace pellora::scenetest
