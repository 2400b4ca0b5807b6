/*
 * Checks how the camera frames a level in the space the HUD leaves free, first as plain arithmetic
 * on rectangles and then in a running game scene. The scene tests share a fixture that projects
 * grid cells into screen pixels, so that cells, HUD blocks and the free rectangle are compared in
 * one space. A scene test starts a level at some screen size, reads the camera and its framing,
 * then sends input or a new resolution and runs frames before it reads them again. Grid cells are
 * written {row, column}, while level sizes are {columns, rows}.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/LevelSnapshot.h"
#include "content/ui/GameHud.h"
#include "game/GameControllerFixture.h"
#include "grid/EditorGrid.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/storage/Resources.h"
#include "platform/ui/RectTransform.h"
#include "scenery/CameraFraming.h"
#include "scenery/MoveByDrag.h"
#include "towers/DropItem.h"
#include "ui/HudSides.h"
#include "ui/SpecialAbilitiesController.h"

namespace pellora::scenetest {
namespace {

// A laptop, a monitor, and phones both ways up (a short landscape phone puts the HUD at the sides).
const std::vector<Vec2Int> SCREENS = {{1280, 720}, {1920, 1080}, {540, 960}, {412, 915},
                                      {915, 412},  {360, 640},   {640, 360}};

// The HUD elements the level must stay clear of.
const std::vector<std::string> HUD_BLOCKS = {
    "GoldPanel",    "LivesPanel",   "WavesPanel",   "LevelNumberText", "PauseButton",     "SpeedButton",
    "TowerButton1", "TowerButton2", "TowerButton3", "TowerButton4",    "LightningButton", "CrystalsCounter"};

// The comparisons are strict, so rectangles that merely share an edge do not count: one ending at
// x 10 and one starting at x 10 do not overlap. A cell may therefore sit flush against a HUD
// block.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The first campaign level of every size the game ships (columns, rows), past the tutorials.
std::map<std::pair<int, int>, int> LevelOfEverySize() {
    std::map<std::pair<int, int>, int> levels;
    std::vector<int> numbers;
    // The order of the two ranges matters: the lower numbers go in first, so a size found in both
    // is represented by the lower one.
    for (int n = 6; n <= 100; ++n) numbers.push_back(n);
    for (int n = 1001; n <= 1020; ++n) numbers.push_back(n);
    for (int n : numbers) {
        // A missing level is not skipped: parsing a stream that failed to open throws, which fails
        // the calling test.
        std::ifstream file(Resources::Root() / "Levels" / (std::to_string(n) + ".json"));
        const nlohmann::json level = nlohmann::json::parse(file);
        // The width is taken from the first row alone, which relies on the rows of a level having
        // equal length.
        const std::pair<int, int> size{static_cast<int>(level["field"][0]["cells"].size()),
                                       static_cast<int>(level["field"].size())};
        // emplace leaves an existing key untouched, so the first level found of each size stays
        // and later ones of that size are dropped.
        levels.emplace(size, n);
    }
    return levels;
}

// The level's proportions take part in the choice. In the corner case the space beside the block
// is 980x600 and the space below it 1280x300; 15 rows get at most 600 / 15 = 40 pixels each in the
// first and 20 in the second, so the first is expected.
TEST(CameraFramingMath, TheFreeRectangleIsTheLargestViewOfTheLevelBesideTheBlocks) {
    struct Case {
        const char* what;
        Vec2 screen;
        std::vector<Rect> blocks;
        Vec2Int level;
        Rect expected;
    };
    // Screen y grows upwards, so the strip at y 656 is the top one, and between it and the bottom
    // strip's edge at 120 there remain 536 pixels. In the last case the block runs from x -50 to
    // 650 and up to y 1000 on a 540x960 screen; only its lower edge at 900 matters.
    const std::vector<Case> cases = {
        {"no HUD: the whole screen", {1280, 720}, {}, {15, 11}, {0, 0, 1280, 720}},
        {"a top and a bottom strip",
         {1280, 720},
         {{0, 656, 1280, 64}, {0, 0, 1280, 120}},
         {15, 11},
         {0, 120, 1280, 536}},
        {"a corner block leaves a taller rectangle beside it",
         {1280, 720},
         {{0, 420, 300, 300}, {0, 0, 1280, 120}},
         {11, 15},
         {300, 120, 980, 600}},
        {"blocks reaching past the screen are cut at its edge",
         {540, 960},
         {{-50, 900, 700, 100}},
         {15, 11},
         {0, 0, 540, 900}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CameraFraming::FreeRect(c.screen, c.blocks, c.level), c.expected) << c.what;
    }
}

TEST(CameraFramingMath, TheOpeningViewFitsWithHalfACellOrFallsBackToTheStart) {
    // 1280x720 with a 64-pixel top strip and a 120-pixel bottom one: 15x11 needs 16x12 cells.
    const Rect free{0, 120, 1280, 536};
    // The last two arguments are the fallback, a size and a start point, which a level that fits
    // whole does not use: the size expected below comes from the free rectangle instead.
    const CameraFraming::View fits = CameraFraming::OpeningView({15, 11}, {1280, 720}, free, 9.97f, {-7, 5});
    EXPECT_TRUE(fits.whole);
    // Height is the tighter side: 536 / 12 gives 44.67 pixels a cell, where the width would allow
    // 1280 / 16 = 80. The orthographic size is half the view's height in world units, so 720 / (2
    // * 44.67) = 8.06.
    const float pixels = 536.0f / 12.0f;
    EXPECT_NEAR(fits.orthographicSize, 720.0f / (2.0f * pixels), 1e-4f);
    EXPECT_NEAR(fits.position.x, 0.0f, 1e-4f);
    // The free rectangle's centre is at 120 + 268 = 388, which is 28 pixels above the screen's
    // centre at 360. The camera goes down by 28 / 44.67 = 0.63 units so that the level appears
    // that much higher.
    EXPECT_NEAR(fits.position.y, -(388.0f - 360.0f) / pixels, 1e-4f)
        << "the level's centre on the free centre";
    Vec2 low, high;
    CameraFraming::PanBounds({15, 11}, {1280, 720}, free, fits.orthographicSize, low, high);
    EXPECT_EQ(low, high) << "a level shown whole does not pan";

    // 61 rows do not fit at a comfortable size: the width rule's size, on the start point, held
    // inside the bounds that keep the level's edge (plus margin) on the free rectangle's edge.
    const CameraFraming::View tall = CameraFraming::OpeningView({9, 61}, {1280, 720}, free, 9.97f, {0, 30});
    // Shown whole, 62 rows with their margin would get 536 / 62 = 8.6 pixels each; the fallback
    // size gives 720 / 19.94 = 36.1.
    EXPECT_FALSE(tall.whole);
    EXPECT_FLOAT_EQ(tall.orthographicSize, 9.97f);
    CameraFraming::PanBounds({9, 61}, {1280, 720}, free, 9.97f, low, high);
    // The start point at y 30 lies past the upper bound of about 22.8, so the view is expected
    // exactly on that bound and not on the start point.
    EXPECT_FLOAT_EQ(tall.position.y, high.y);
    // The view is twice the orthographic size high, so one pixel covers 19.94 / 720 = 0.0277
    // units. Multiplying a pixel distance from the screen's centre by this gives the world
    // distance from the camera.
    const float unitsPerPixel = 2.0f * 9.97f / 720.0f;
    EXPECT_NEAR(high.y + (656.0f - 360.0f) * unitsPerPixel, 30.5f + CameraFraming::MARGIN, 1e-3f)
        << "at the top bound the level's top edge and margin meet the free rectangle's top";
    EXPECT_NEAR(low.y + (120.0f - 360.0f) * unitsPerPixel, -30.5f - CameraFraming::MARGIN, 1e-3f);
}

// Adds projection helpers to the game scene fixture. The camera and the framing are looked up at
// each call and not kept, so the helpers work on the current scene even when one test starts many
// levels.
class CameraFramingScene : public GameSceneTest {
protected:
    Camera* MainCamera() const { return Camera::main(*scene); }
    CameraFraming* Framing() const { return scene->FindObjectOfType<CameraFraming>(); }
    Vec2 ScreenOfWorld(Vec3 world) const { return MainCamera()->WorldToScreenPoint(world).xy(); }
    // A cell is one world unit wide, so half a unit either way from its centre gives two opposite
    // corners. Two are enough, because a straight or quarter-turned view leaves the cell's sides
    // parallel to the screen's.
    Rect CellOnScreen(Vec2Int cell) const {
        const Vec3 c = CellCentreOf(cell);
        const Vec2 low = ScreenOfWorld(c - Vec3(0.5f, 0.5f, 0.0f));
        const Vec2 high = ScreenOfWorld(c + Vec3(0.5f, 0.5f, 0.0f));
        return Rect::MinMax(low, high);
    }
    // An absent object yields an empty rectangle and no failure, so a caller that depends on the
    // element being there has to check that itself.
    Rect ScreenRectOf(const std::string& name) const {
        GameObject* o = scene->Find(name);
        return o ? o->GetComponent<RectTransform>()->GetScreenRect() : Rect{};
    }
    // A free cell to build on, away from the level's edges where the side zones lie.
    Vec2Int FreeCell() const {
        // Cells that already hold a tower are passed over, so a call made after building returns a
        // different cell from the one before.
        EditorGrid* grid = Controller()->GetGridController();
        const Vec2Int size = grid->GetGridSize();
        // The scan starts at the middle row and goes towards higher rows, leaving two columns free
        // at either side. The first match wins, which makes the result repeatable for a given
        // level.
        for (int r = size.y / 2; r < size.y; ++r)
            for (int c = 2; c < size.x - 2; ++c)
                if (grid->GetCell({r, c}) == 0 && !TowerOn({r, c})) return {r, c};
        // No free cell is reported as {-1, -1}; callers compare x with -1 before using the result.
        return {-1, -1};
    }
    Vec3 CameraPosition() const { return MainCamera()->transform().position(); }
};

// Runs each screen against one level of each size. The level's size is what the framing works
// from, so one level stands for the others that share it.
TEST_F(CameraFramingScene, EveryShippedLevelSizeOpensWholeClearOfTheHud) {
    const auto levels = LevelOfEverySize();
    ASSERT_FALSE(levels.empty());
    for (const Vec2Int screen : SCREENS) {
        for (const auto& [size, level] : levels) {
            SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y) + ", level " +
                         std::to_string(level) + " of " + std::to_string(size.first) + "x" +
                         std::to_string(size.second));
            StartLevel(level, LevelSource::Assets, false, screen);
            std::vector<Rect> blocks;
            // Hidden elements are left out, since they cover nothing the player sees.
            for (const std::string& name : HUD_BLOCKS)
                if (GameObject* o = scene->Find(name); o && o->activeInHierarchy())
                    blocks.push_back(ScreenRectOf(name));
            // Without enough blocks the overlap count below would be zero for want of anything to
            // overlap. Of the 12 names at least 8 must be on show.
            ASSERT_GE(blocks.size(), 8u);
            // The start hint waits for the first tower beside the bar or under the level, not on it.
            GameObject* hint = scene->Find(std::string(GameHudNames::START_GAME_HINT));
            // As with the blocks, a hint that is missing or hidden would make the later check on
            // it pass without testing anything.
            ASSERT_TRUE(hint && hint->activeInHierarchy());
            const Rect hintRect = hint->GetComponent<RectTransform>()->GetScreenRect();
            int hinted = 0;
            const Rect whole{0.0f, 0.0f, static_cast<float>(screen.x), static_cast<float>(screen.y)};
            int outside = 0, covered = 0;
            for (int r = 0; r < size.second; ++r)
                for (int c = 0; c < size.first; ++c) {
                    const Rect cell = CellOnScreen({r, c});
                    // Half a pixel of slack keeps rounding in the projection from counting a cell
                    // that lies exactly on the screen's edge.
                    if (cell.x < whole.x - 0.5f || cell.y < whole.y - 0.5f ||
                        cell.x + cell.width > whole.width + 0.5f ||
                        cell.y + cell.height > whole.height + 0.5f)
                        ++outside;
                    // This counts pairs of cell and block, so a cell under two blocks adds two.
                    // Only zero passes, so the exact figure serves just as a hint in the failure
                    // message.
                    for (const Rect& b : blocks)
                        if (Overlap(cell, b)) ++covered;
                    if (Overlap(cell, hintRect)) ++hinted;
                }
            EXPECT_EQ(outside, 0) << "cells out of view";
            EXPECT_EQ(covered, 0) << "cells under the HUD";
            EXPECT_EQ(hinted, 0) << "cells under the start hint";
            // As large as fits: the level fills the free rectangle along one side, margin aside
            // (turned a quarter when that shows it larger on a tall screen).
            const float cellPixels = 1.0f / MainCamera()->worldUnitsPerPixel();
            const Rect free = Framing()->GetFreeRect();
            // This is the level's size as it lies in the view, so that its x is measured against
            // the free width and its y against the free height even when the view is turned.
            const Vec2Int shown = Framing()->ViewLevelSize();
            // Turned only on a tall screen, and only a level wider than tall.
            if (Framing()->IsTurned()) {
                EXPECT_GT(screen.y, screen.x);
                EXPECT_GT(size.first, size.second);
            }
            // The larger ratio belongs to the side that limits the zoom, and 1 means that side is
            // filled. For 15x11 in 1280x536 at 44.67 pixels a cell the sides give 0.56 and 1.0.
            // Below 1 the level could be larger; above 1 it would stick out.
            const float fill = std::max(cellPixels * (shown.x + 1.0f) / free.width,
                                        cellPixels * (shown.y + 1.0f) / free.height);
            EXPECT_NEAR(fill, 1.0f, 1e-3f);
        }
    }
}

// Every campaign level the game ships, on the screens the layouts are made for: as the level
// opens, no road and no plot lies under what the interface shows, read as the play command's
// state line reports it (the interface's rectangles and the camera's map of the world).
TEST_F(CameraFramingScene, NoCampaignLevelOpensWithARoadOrPlotUnderTheHud) {
    const std::vector<Vec2Int> screens = {{1280, 720}, {1280, 800}, {1920, 1080}, {1000, 1000},
                                          {800, 600},  {540, 960},  {412, 915},   {915, 412},
                                          {390, 844},  {844, 390},  {1024, 768}};
    std::vector<int> levels;
    // Gaps in the numbering are allowed, because only files that exist are collected. The count
    // asserted after the loop keeps a wrong folder from passing as an empty list.
    for (int n = 1; n < 1000; ++n)
        if (std::filesystem::exists(Resources::Root() / "Levels" / (std::to_string(n) + ".json")))
            levels.push_back(n);
    ASSERT_GE(levels.size(), 100u);
    for (const Vec2Int screen : screens) {
        for (const int level : levels) {
            const std::string where =
                std::to_string(screen.x) + "x" + std::to_string(screen.y) + " level " + std::to_string(level);
            StartLevel(level, LevelSource::Assets, false, screen);
            const LevelSnapshot snapshot = ReadLevelSnapshot(*scene);
            // The map to the screen is optional in the snapshot and is dereferenced below, so the
            // test has to stop here if it is absent.
            ASSERT_TRUE(snapshot.toScreen) << where;
            ASSERT_GE(snapshot.hud.size(), 12u) << where;
            // The six numbers are two rows of an affine map: the first three give screen x from
            // world x, world y and a constant, the last three give screen y. World z plays no
            // part.
            const std::array<float, 6>& m = *snapshot.toScreen;
            auto onScreen = [&](Vec3 w) {
                return Vec2{m[0] * w.x + m[1] * w.y + m[2], m[3] * w.x + m[4] * w.y + m[5]};
            };
            const EditorGrid* grid = Controller()->GetGridController();
            int covered = 0;
            std::string first;
            for (int r = 0; r < snapshot.rows; ++r)
                for (int c = 0; c < snapshot.columns; ++c) {
                    const int32_t code = grid->GetCell({r, c});
                    // Start and end points count as road too. They are recognised as a range, so
                    // this relies on the BlockType values from StartPoint1 to EndPoint holding
                    // nothing but road cells.
                    const bool road = code == static_cast<int32_t>(BlockType::Road) ||
                                      (code >= static_cast<int32_t>(BlockType::StartPoint1) &&
                                       code <= static_cast<int32_t>(BlockType::EndPoint));
                    // Other cells may lie under the interface, as nothing is built or walked on
                    // there.
                    if (!road && !snapshot.IsPlot({r, c})) continue;
                    const Vec3 centre = CellCentreOf({r, c});
                    const Rect cell = Rect::MinMax(onScreen(centre - Vec3(0.5f, 0.5f, 0.0f)),
                                                   onScreen(centre + Vec3(0.5f, 0.5f, 0.0f)));
                    // The increment sits behind the overlap test, so each overlap is counted but
                    // only the first is described, which keeps the message short when many cells
                    // are covered.
                    for (const Rect& b : snapshot.hud)
                        if (cell.Overlaps(b, -0.5f) && covered++ == 0)
                            first = "cell " + std::to_string(r) + "," + std::to_string(c) + " under " +
                                    ::testing::PrintToString(b);
                }
            EXPECT_EQ(covered, 0) << where << ": " << first;
        }
    }
}

// Pixel size alone does not decide: 1280x720 appears twice, with no side HUD at 96 dpi and with
// one at 320. The 2379x1071 screen is 915x412 enlarged 2.6 times, and both are expected to get the
// same answer.
TEST(HudSidesChoice, OnlyShortLandscapeScreensPutTheHudAtTheSides) {
    struct Case {
        int width, height;
        float dpi;
        bool sides;
    };
    const Case cases[] = {
        {1280, 720, 96.0f, false},   // a laptop's window
        {1920, 1080, 96.0f, false},  // a monitor
        {915, 412, 96.0f, true},     // a phone's shape, headless
        {2379, 1071, 416.0f, true},  // the same phone in the browser, at its device pixels
        {1280, 720, 320.0f, true},   // a 640x360 phone at scale 2: the density tells it from the laptop
        {640, 360, 96.0f, true},    {412, 915, 96.0f, false},  // upright
        {720, 720, 96.0f, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HudSides::WantsSides(c.width, c.height, c.dpi), c.sides)
            << c.width << "x" << c.height << " at " << c.dpi << " dpi";
}

TEST_F(CameraFramingScene, AShortLandscapePhoneHasTheHudAtTheSidesAndTheFieldTheWholeHeight) {
    const Vec2Int phone{915, 412};
    StartLevel(40, LevelSource::Assets, false, phone);
    const Vec2Int size = Controller()->GetLevelSize();
    // The figures 280, 116 and 150 belong to a screen 720 pixels high and are scaled by 412 / 720.
    // The column is then 160.2 pixels wide and starts at x 754.8.
    const float rightColumn = static_cast<float>(phone.x) - 280.0f * phone.y / 720.0f;
    for (int kind = 1; kind <= 4; ++kind) {
        const Rect button = ScreenRectOf(GameHudNames::TowerButton(kind));
        EXPECT_GE(button.x, rightColumn) << "tower button " << kind << " in the right column";
        EXPECT_GT(button.y, 116.0f * phone.y / 720.0f) << "above the ability button";
    }
    // The field takes the screen's height, margin aside: no band above or below it.
    const float cell = 1.0f / MainCamera()->worldUnitsPerPixel();
    // The rows share the full height with a margin at both ends, so 11 rows would get 412 / 12 =
    // 34.3 pixels each.
    EXPECT_NEAR(cell, static_cast<float>(phone.y) / (size.y + 2.0f * CameraFraming::MARGIN), 0.05f);
    const Rect free = Framing()->GetFreeRect();
    EXPECT_FLOAT_EQ(free.height, static_cast<float>(phone.y)) << free.x << " " << free.y << " " << free.width;

    // Held upright, the bar is back along the bottom and the field turns.
    scene->Module<Screen>().SetResolution(phone.y, phone.x);
    // The HUD and the camera follow the new resolution as frames run, so the checks wait for two
    // of them.
    runner->Frames(2);
    for (int kind = 1; kind <= 4; ++kind) {
        const Rect button = ScreenRectOf(GameHudNames::TowerButton(kind));
        // phone.y is still 412, now the screen's width, so the buttons must end below 85.8 pixels
        // on a screen 915 high.
        EXPECT_LT(button.y + button.height, 150.0f * phone.y / 720.0f) << "tower button " << kind;
    }
    EXPECT_TRUE(Framing()->IsTurned());
    // And sideways again: the columns come back.
    scene->Module<Screen>().SetResolution(phone.x, phone.y);
    runner->Frames(2);
    EXPECT_GE(ScreenRectOf(GameHudNames::TowerButton(1)).x, rightColumn);
    // The cell size must match the one measured before the turn, so going upright and back leaves
    // no trace in the zoom.
    EXPECT_NEAR(1.0f / MainCamera()->worldUnitsPerPixel(), cell, 1e-3f);
}

TEST_F(CameraFramingScene, ZoomStaysBetweenTheOpeningViewAndACloseUpAndKeepsTheLevelOnScreen) {
    StartLevel(40, LevelSource::Assets);
    Camera* camera = MainCamera();
    // The opening size and position are kept because the end of the test expects the view to
    // return to both.
    const float opening = camera->orthographicSize;
    const Vec3 openedAt = CameraPosition();
    const Vec2 onLevel = ScreenOfWorld(CellCentreOf({2, 3}));

    // A negative wheel step asks to zoom out, which the opening view already forbids, so the size
    // must not change at all.
    input->script().Wheel(onLevel, {0.0f, -3.0f});
    runner->Frames(1);
    EXPECT_FLOAT_EQ(camera->orthographicSize, opening) << "no zooming out past the opening view";

    // Forty steps are meant to overshoot, so that the checks after the loop see the limit itself
    // and not some size on the way to it.
    for (int i = 0; i < 40; ++i) {
        input->script().Wheel(onLevel, {0.0f, 1.0f});
        runner->Frames(1);
    }
    const float cellPixels = 1.0f / camera->worldUnitsPerPixel();
    EXPECT_NEAR(cellPixels, 720.0f * CameraFraming::CLOSE_UP_CELL_SHARE, 0.5f) << "the close-up is the limit";
    EXPECT_FLOAT_EQ(camera->orthographicSize, Framing()->MinOrthographicSize());

    // Panning as far as a drag goes leaves no more than the margin of empty space at the edge.
    const Vec2Int size = Controller()->GetLevelSize();
    const Rect free = Framing()->GetFreeRect();
    // Dragging right pulls the level along and uncovers its left side. Six drags of 700 pixels
    // push well past the bound, so the view should rest exactly on it; the upward drags below do
    // the same for the bottom edge.
    for (int i = 0; i < 6; ++i) input->Drag({300.0f, 400.0f}, {1000.0f, 400.0f}, 6);
    // The edge is measured at the free rectangle's corner, not the screen's, because the pan
    // bounds keep the level clear of the HUD.
    const float leftEdge = camera->ScreenToWorldPoint({free.x, free.y, 0.0f}).x;
    EXPECT_NEAR(leftEdge, -size.x / 2.0f - CameraFraming::MARGIN, 1e-3f);
    for (int i = 0; i < 6; ++i) input->Drag({400.0f, 200.0f}, {400.0f, 600.0f}, 6);
    const float bottomEdge = camera->ScreenToWorldPoint({free.x, free.y, 0.0f}).y;
    EXPECT_NEAR(bottomEdge, -size.y / 2.0f - CameraFraming::MARGIN, 1e-3f);

    // The keys zoom out again, back to the whole level where it opened.
    for (int i = 0; i < 20; ++i) input->PressKey("Minus");
    EXPECT_FLOAT_EQ(camera->orthographicSize, opening);
    EXPECT_NEAR(CameraPosition().x, openedAt.x, 1e-3f);
    EXPECT_NEAR(CameraPosition().y, openedAt.y, 1e-3f);
}

TEST_F(CameraFramingScene, TwoFingersMovingApartZoomIn) {
    StartLevel(40, LevelSource::Assets);
    Camera* camera = MainCamera();
    const float opening = camera->orthographicSize;
    input->script().TouchBegin(0, {600.0f, 400.0f});
    input->script().TouchBegin(1, {680.0f, 400.0f});
    // Both touches are down for two frames before they move, so the pinch starts from a known
    // distance of 80 pixels.
    runner->Frames(2);
    // The fingers move by equal steps in opposite directions, so their midpoint stays at x 640 and
    // only the distance between them changes.
    for (int i = 1; i <= 10; ++i) {
        input->script().TouchMove(0, {600.0f - 10.0f * i, 400.0f});
        input->script().TouchMove(1, {680.0f + 10.0f * i, 400.0f});
        runner->Frames(1);
    }
    // The fingers went from 80 to 280 pixels apart: the view is 3.5 times closer, within the limit.
    EXPECT_NEAR(camera->orthographicSize,
                std::max(opening * 80.0f / 280.0f, Framing()->MinOrthographicSize()), 1e-3f);
    // Each finger lifts where it last was, so letting go adds no movement of its own.
    input->script().TouchEnd(0, {500.0f, 400.0f});
    input->script().TouchEnd(1, {780.0f, 400.0f});
    runner->Frames(2);
}

TEST_F(CameraFramingScene, AResizeFramesTheLevelAgainTurnedOnATallScreen) {
    StartLevel(40, LevelSource::Assets);
    runner->Frames(4);
    const float landscape = 1.0f / MainCamera()->worldUnitsPerPixel();
    const Vec2Int size = Controller()->GetLevelSize();
    // Only a level wider than tall is turned on an upright screen, so the rest of the test depends
    // on this.
    ASSERT_GT(size.x, size.y);
    auto cornersOnScreen = [&](float width, float height) {
        // Stepping by the size less one visits just the first and last index, which gives the four
        // corner cells. It needs at least two rows and two columns, as a step of zero would never
        // end.
        for (int r = 0; r < size.y; r += size.y - 1)
            for (int c = 0; c < size.x; c += size.x - 1) {
                const Rect cell = CellOnScreen({r, c});
                EXPECT_GE(cell.x, -0.5f);
                EXPECT_LE(cell.x + cell.width, width + 0.5f);
                EXPECT_GE(cell.y, -0.5f);
                EXPECT_LE(cell.y + cell.height, height + 0.5f);
            }
    };
    // A phone held upright: the wide level runs down the screen, its left edge at the top.
    scene->Module<Screen>().SetResolution(540, 960);
    runner->Frames(4);
    EXPECT_TRUE(Framing()->IsTurned());
    EXPECT_FLOAT_EQ(MainCamera()->transform().rotation(), CameraFraming::TURN_DEGREES);
    cornersOnScreen(540.0f, 960.0f);
    const float turned = 1.0f / MainCamera()->worldUnitsPerPixel();
    // Unturned, the columns and the margin would have to share the width: 15 columns would get 540
    // / 16 = 33.75 pixels each. Turning is worth it only if it beats that.
    EXPECT_GT(turned, 540.0f / (size.x + 1.0f)) << "larger than the level across the screen's width";
    // Both cells are in the same row, so after an exact quarter turn they stand one above the
    // other, with equal screen x.
    const Vec2 leftColumn = ScreenOfWorld(CellCentreOf({size.y / 2, 0}));
    const Vec2 rightColumn = ScreenOfWorld(CellCentreOf({size.y / 2, size.x - 1}));
    EXPECT_GT(leftColumn.y, rightColumn.y) << "the level's left edge at the top";
    EXPECT_NEAR(leftColumn.x, rightColumn.x, 1e-3f);
    // Turned back to landscape: straight again, as it opened.
    scene->Module<Screen>().SetResolution(1280, 720);
    runner->Frames(4);
    EXPECT_FALSE(Framing()->IsTurned());
    EXPECT_FLOAT_EQ(MainCamera()->transform().rotation(), 0.0f);
    EXPECT_NEAR(1.0f / MainCamera()->worldUnitsPerPixel(), landscape, 1e-3f);
    cornersOnScreen(1280.0f, 720.0f);
}

TEST_F(CameraFramingScene, AMouseDragFromTheFirstButtonBuildsUnderThePointerAndLeavesTheCamera) {
    StartLevel(6, LevelSource::Assets);
    const Vec2Int cell = FreeCell();
    ASSERT_NE(cell.x, -1);
    // The drag crosses the field, where a drag can also pan the view, so the position is kept to
    // show that placing a tower did not move the camera.
    const Vec3 before = CameraPosition();
    ASSERT_TRUE(input->DragObjectToWorld(GameHudNames::TowerButton(1), CellCentreOf(cell), 12))
        << input->lastError();
    EXPECT_EQ(CameraPosition(), before) << "a level shown whole does not scroll";
    ASSERT_NE(TowerOn(cell), nullptr) << "the tower stands on the cell under the pointer";
    EXPECT_FALSE(Controller()->GetGridController()->IsCursorActive());
}

TEST_F(CameraFramingScene, AFingerDropLandsTheOffsetAboveTheFinger) {
    StartLevel(6, LevelSource::Assets);
    const Vec2Int cell = FreeCell();
    ASSERT_NE(cell.x, -1);
    const std::optional<Vec2> from = input->ObjectScreenPoint(GameHudNames::TowerButton(1));
    ASSERT_TRUE(from.has_value());
    // The tower is placed above the finger so that the hand does not hide it. The finger therefore
    // aims below the cell by that same offset.
    const Vec2 finger = ScreenOfWorld(CellCentreOf(cell) - Constants::FINGER_OFFSET);
    input->script().TouchBegin(0, *from);
    runner->Frames(1);
    // The finger travels in twelve even steps with a frame after each, as a real drag would; at i
    // = 12 the fraction is 1 and it is on the target before it lifts.
    for (int i = 1; i <= 12; ++i) {
        input->script().TouchMove(0, Vec2::Lerp(*from, finger, static_cast<float>(i) / 12.0f));
        runner->Frames(1);
    }
    input->script().TouchEnd(0, finger);
    runner->Frames(1);
    EXPECT_NE(TowerOn(cell), nullptr);
}

TEST_F(CameraFramingScene, ACrystalUnderATowerButtonNeitherTakesTheDragNorIsCollected) {
    StartLevel(6, LevelSource::Assets);
    auto* abilities = scene->FindObjectOfType<SpecialAbilitiesController>();
    ASSERT_NE(abilities, nullptr);
    const int32_t crystals = abilities->GetCrystals();
    const std::optional<Vec2> button = input->ObjectScreenPoint(GameHudNames::TowerButton(3));
    ASSERT_TRUE(button.has_value());
    // The button's screen point is mapped back into the world, and z is then set to 0, so the
    // crystal lies exactly behind the button.
    const Vec3 behind = MainCamera()->ScreenToWorldPoint({button->x, button->y, 0.0f});
    GameObject* item = abilities->DropItem({behind.x, behind.y, 0.0f});
    ASSERT_NE(item, nullptr);
    // The reference turns false once the object is destroyed, so it can be tested after the drag,
    // where the raw pointer might no longer be valid.
    const Ref<GameObject> crystal(item);

    const Vec2Int cell = FreeCell();
    ASSERT_TRUE(input->DragObjectToWorld(GameHudNames::TowerButton(3), CellCentreOf(cell), 12));
    EXPECT_TRUE(crystal) << "the crystal behind the button stays";
    EXPECT_EQ(abilities->GetCrystals(), crystals);
    ASSERT_NE(TowerOn(cell), nullptr) << "the drop built the tower";
    EXPECT_FALSE(Controller()->GetGridController()->IsCursorActive()) << "the drag ended";
    EXPECT_TRUE(scene->FindObjectOfType<MoveByDrag>()->IsActive()) << "panning is back on";

    // An ordinary tap on another free cell builds nothing.
    const Vec2Int other = FreeCell();
    ASSERT_TRUE(TapCell(other));
    EXPECT_EQ(TowerOn(other), nullptr);
}

TEST_F(CameraFramingScene, APressOnThePausePanelCollectsNoCrystalBehindIt) {
    StartLevel(6, LevelSource::Assets);
    auto* abilities = scene->FindObjectOfType<SpecialAbilitiesController>();
    ASSERT_NE(abilities, nullptr);
    const int32_t crystals = abilities->GetCrystals();
    ASSERT_TRUE(Press(GameHudNames::PAUSE_BUTTON));
    const std::optional<Vec2> resume = input->ObjectScreenPoint(GameHudNames::RESUME_BUTTON);
    ASSERT_TRUE(resume.has_value());
    // Just above the resume button: on the panel, not on a button.
    const Vec2 onPanel{resume->x, resume->y + 60.0f};
    const Vec3 behind = MainCamera()->ScreenToWorldPoint({onPanel.x, onPanel.y, 0.0f});
    const Ref<GameObject> crystal(abilities->DropItem({behind.x, behind.y, 0.0f}));
    input->Click(onPanel);
    EXPECT_TRUE(crystal);
    EXPECT_EQ(abilities->GetCrystals(), crystals);
    // With the game running again the same crystal is collected by a tap.
    ASSERT_TRUE(Press(GameHudNames::RESUME_BUTTON));
    // The panel has to be out of the way before the second click, hence the frames in between.
    runner->Frames(2);
    input->Click(onPanel);
    EXPECT_EQ(abilities->GetCrystals(), crystals + 1);
}

}  // namespace
}  // namespace pellora::scenetest
