/*
 * Drives an EditorGrid with simulated taps, touches and mouse drags and compares what it reports
 * to its delegate, as text, with the expected events. GridWorld builds the camera, interface bar,
 * level and cursors in a headless scene, and its helpers turn world points into screen points and
 * run the frames in which input is handled. A drag has a fixed order: press on the bar, show the
 * cursor, move, then drop. Table tests build a new GridWorld for each case, because events and
 * outline state pile up in it.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "content/level/LevelTemplates.h"
#include "grid/EditorGrid.h"
#include "grid/LevelAutoComplete.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Templates.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/headless/InputDriver.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIObjects.h"
#include "vocabulary/Constants.h"
#include "vocabulary/EnumNames.h"

namespace pellora {
namespace {

namespace Names = LevelTemplateNames;

// Writes down every report of the grid; cells in `occupied` have a tower of the delegate's.
class RecordingGridDelegate : public ILevelGridDelegate {
public:
    // Keeps the numbers that the text events leave out: the centre of the reported cell and the
    // exact point aimed at.
    struct Click {
        Vec3 cellPosition, clickPosition;
        Vec2Int gridPosition;
        BlockType type;
    };
    // In order of arrival, as "clicked (row, column) Type" or "outside". Comparing the whole list
    // also catches reports that come twice or not at all.
    std::vector<std::string> events;
    std::vector<Click> clicks;
    // Pairs of row and column, the same order as the x and y of a grid position.
    std::set<std::pair<int32_t, int32_t>> occupied;

    void GridClicked(Vec3 cellPosition, Vec3 clickPosition, Vec2Int gridPosition, BlockType type) override {
        clicks.push_back({cellPosition, clickPosition, gridPosition, type});
        events.push_back("clicked " + ToString(gridPosition) + " " + NameOrNumber(type));
    }
    void GridClickedOutside() override { events.push_back("outside"); }
    // Knows nothing of cell codes: road counts as empty here, so the grid has to reject it by
    // itself.
    bool IsCellEmpty(Vec2Int gridPosition) override {
        return !occupied.count({gridPosition.x, gridPosition.y});
    }
};

// A 15 x 11 level seen through a camera of 64 pixels per unit on the 1280 x 720 headless screen,
// so screen points are exact: the origin is the screen centre. Row 5, the middle row, is the road
// from the start point (5, 0) to the end point (5, 14); (2, 3) is PlaceToBuild; the delegate has a
// tower on (7, 8). A tower bar covers the bottom 60 pixels of the screen (world y below -4.69).
struct GridWorld {
    static constexpr float PIXELS_PER_UNIT = 64.0f;

    Scene scene;
    HeadlessRunner runner{scene};
    InputDriver input{scene, runner};
    RecordingGridDelegate delegate;
    EditorGrid* grid = nullptr;
    GameObject* cursor = nullptr;
    GameObject* rangeCircle = nullptr;
    GameObject* towerCursor = nullptr;

    explicit GridWorld(bool withCursor = true) {
        // Has to come before the Templates::Find calls below, whose results are dereferenced at
        // once.
        RegisterLevelTemplates();
        GameObject* camera = scene.CreateGameObject("Main Camera");
        camera->SetTag(Camera::MAIN_CAMERA_TAG);
        camera->transform().SetPosition({0, 0, -10});
        // The orthographic size is half the visible height: 720 / 64 / 2 = 5.625 units. The view
        // is thus 20 x 11.25 units, and a margin around the 15 x 11 level stays on screen for taps
        // that miss.
        camera->AddComponent<Camera>()->orthographicSize = 720.0f / PIXELS_PER_UNIT / 2.0f;

        Canvas* canvas = CreateCanvas(scene, "HUD");
        Image* bar = CreateImage(scene, "TowerBar", &canvas->gameObject().transform());
        RectTransform* rect = bar->rectTransform();
        // Stretched over the full width by the anchors, so the zero in sizeDelta adds no width and
        // 60 is the height. The pivot at the bottom makes the bar grow upwards from the screen
        // edge.
        rect->SetAnchors({0, 0}, {1, 0});
        rect->pivot = {0.5f, 0.0f};
        rect->sizeDelta = {0, 60};

        grid = scene.Instantiate(*Templates::Find(Names::LEVEL_GRID))->GetComponent<EditorGrid>();
        grid->SetDelegate(&delegate);
        // Sizes are given as columns, rows, while cells are given as row, column.
        grid->GenerateGrid({15, 11});
        // A new grid is road all over, so it is cleared to free ground before the one road row is
        // laid.
        for (int32_t r = 0; r < 11; ++r)
            for (int32_t c = 0; c < 15; ++c) grid->ClearCell({r, c});
        // The whole row first, then the codes 10 and 20 over its two ends; the other way round the
        // road would overwrite the start and end points.
        for (int32_t c = 0; c < 15; ++c) grid->FillCell({5, c}, 1);
        grid->FillCell({5, 0}, 10);
        grid->FillCell({5, 14}, 20);
        grid->FillCell({2, 3}, 2);
        // The code of this cell stays 0, free ground, so the delegate's answer alone makes it
        // taken.
        delegate.occupied.insert({7, 8});

        // Without the cursor the three pointers stay null, so CursorColor and the checks on the
        // cursors can't be used in such a world.
        if (withCursor) {
            cursor = scene.Instantiate(*Templates::Find(Names::CELL_CURSOR));
            // A child of the cursor, so it moves and scales with it.
            rangeCircle = &cursor->transform().Find(std::string(Names::RANGE_CIRCLE_OBJECT))->gameObject();
            towerCursor = scene.Instantiate(*Templates::Find(Names::TOWER_CURSOR));
            grid->SetCursorTransform(cursor);
            grid->SetTowerCursorTransform(towerCursor);
            grid->SetCursorRangeTransform(rangeCircle);
        }
        runner.Frames(1);
    }

    // Screen y grows upwards as world y does, so there is no flip: (3.2, 2.1) becomes (844.8,
    // 494.4).
    static Vec2 Screen(Vec2 world) {
        return {640.0f + world.x * PIXELS_PER_UNIT, 360.0f + world.y * PIXELS_PER_UNIT};
    }
    void Tap(Vec2 world) { input.Click(Screen(world)); }
    // A tower drag as the game makes one: the press lands on a tower button of the bar, the
    // session shows the cursor, the finger (or the mouse) moves onto the field and holds there for
    // a frame.
    void DragTowerTo(Vec2 finger) {
        // Remembers the device, so that MoveTo and Drop carry on with the one that began the drag.
        _touch = true;
        // World y -5.2 is 27.2 pixels from the bottom, inside the 60 pixel bar, so the press
        // itself is not a click on the field.
        input.script().TouchBegin(0, Screen({0.0f, -5.2f}));
        runner.Frames(1);
        // Shown only after the frame of the press, as in a game session. From here on a release
        // counts as a drop.
        grid->SetCursorActive(true);
        MoveTo(finger);
    }
    void MouseDragTowerTo(Vec2 pointer) {
        _touch = false;
        input.Press(Screen({0.0f, -5.2f}));
        runner.Frames(1);
        grid->SetCursorActive(true);
        MoveTo(pointer);
    }
    void MoveTo(Vec2 world) {
        // Kept for Drop, since ending a touch needs a position and has to use the last one moved
        // to.
        _at = Screen(world);
        if (_touch)
            input.script().TouchMove(0, _at);
        else
            input.Move(_at);
        runner.Frames(1);
    }
    void Drop() {
        if (_touch)
            input.script().TouchEnd(0, _at);
        else
            input.Release();
        runner.Frames(1);
    }
    bool OutlineShown() const { return grid->GetLineRenderer() && grid->GetLineRenderer()->enabled(); }
    Color CursorColor() const { return cursor->GetComponent<SpriteRenderer>()->color; }

private:
    bool _touch = false;
    Vec2 _at{};
};

// --- coordinates ------------------------------------------------------------------------------------

TEST(EditorGridCells, RoundsHalvesAwayFromZero) {
    // Both 2.5 and -2.5 move away from zero. Rounding halves upwards would give -2 for the second
    // and make cells left and right of the centre behave differently.
    const std::pair<float, int32_t> cases[] = {{2.5f, 3}, {-2.5f, -3}, {0.4f, 0},   {-0.4f, 0},
                                               {0.0f, 0}, {1.49f, 1},  {-1.51f, -2}};
    for (auto [v, expected] : cases) EXPECT_EQ(EditorGrid::RoundToCell(v), expected) << v;
}

// The expected cells follow column = columns / 2 + rounded x and row = rows / 2 - rounded y, with
// whole-number halves. For 16 x 10, x -7.5 rounds to -8 and gives column 0, and y 4.5 rounds to 5
// and gives row 0.
TEST(EditorGridCells, ConvertsWorldPointsAroundTheCentreCell) {
    struct Case {
        Vec2Int size;
        Vec3 world;
        Vec2Int cell;
    };
    // clang-format off
    const Case cases[] = {
        {{15, 11}, {0.0f, 0.0f}, {5, 7}},     // the centre cell lies at the origin
        {{15, 11}, {0.5f, 0.0f}, {5, 8}},     // halves go to the next cell out
        {{15, 11}, {-0.5f, 0.0f}, {5, 6}},
        {{15, 11}, {0.0f, 0.5f}, {4, 7}},     // up is a row less
        {{15, 11}, {-7.2f, 5.4f}, {0, 0}},    // top-left
        {{15, 11}, {7.4f, -5.3f}, {10, 14}},  // bottom-right
        {{16, 10}, {-7.5f, 4.5f}, {0, 0}},    // even sizes: cells still centred on whole units
        {{16, 10}, {7.0f, -4.0f}, {9, 15}},
    };
    // clang-format on
    for (const Case& c : cases) {
        Scene scene;
        auto* grid = scene.CreateGameObject("grid")->AddComponent<EditorGrid>();
        grid->GenerateGrid(c.size);
        EXPECT_EQ(grid->ConvertWorldPositionToGridPositionInCells(c.world), c.cell)
            << ToString(c.size) << " " << ToString(c.world);
    }
}

TEST(EditorGridCells, GeneratesRoadUntilWrittenAndIgnoresCellsOutside) {
    Scene scene;
    auto* grid = scene.CreateGameObject("grid")->AddComponent<EditorGrid>();
    grid->GenerateGrid({4, 3});
    EXPECT_EQ(grid->GetGridSize(), Vec2Int(4, 3));
    // Columns first like the size, with halves rounded down: 4 / 2 = 2 and 3 / 2 = 1.
    EXPECT_EQ(grid->GetGridCenter(), Vec2Int(2, 1));
    for (int32_t r = 0; r < 3; ++r)
        for (int32_t c = 0; c < 4; ++c) EXPECT_EQ(grid->GetCell({r, c}), 1);
    // The last row and last column. Read as column, row it would lie outside a grid of 4 x 3, so a
    // swap of the two would show.
    grid->FillCell({2, 3}, 20);
    EXPECT_EQ(grid->GetCell({2, 3}), 20);
    grid->ClearCell({2, 3});
    EXPECT_EQ(grid->GetCell({2, 3}), 0);

    LogCapture log;
    grid->FillCell({3, 0}, 5);  // row 3 of 3 rows
    grid->FillCell({0, -1}, 5);
    EXPECT_EQ(log.Count("Level grid: cell (3, 0) lies outside the grid"), 1);
    EXPECT_EQ(log.Count("Level grid: cell (0, -1) lies outside the grid"), 1);
    // Reading outside gives -1 instead of failing, and the buildable test below treats -1 as no
    // place for a tower.
    EXPECT_EQ(grid->GetCell({3, 0}), -1);

    // A grid object without an outline gets one, hidden, around the level.
    LineRenderer* line = grid->GetLineRenderer();
    ASSERT_NE(line, nullptr);
    EXPECT_FALSE(line->enabled());
    // Clockwise from the top left, at half the size from the origin: 4 x 3 gives 2 and 1.5.
    EXPECT_EQ(line->points, (std::vector<Vec3>{{-2, 1.5f, 0}, {2, 1.5f, 0}, {2, -1.5f, 0}, {-2, -1.5f, 0}}));
    grid->GenerateGrid({2, 2});
    EXPECT_EQ(grid->GetCell({1, 1}), 1);
    // Generating again resets the cells and moves the points of the same outline, so a pointer
    // taken earlier stays valid.
    EXPECT_EQ(grid->GetLineRenderer(), line);
    EXPECT_EQ(line->points[2], Vec3(1, -1, 0));
}

TEST(EditorGridCells, OnlyFreeGroundTakesATower) {
    // Code 2, PlaceToBuild, is not buildable despite its name; 0 is the one code here that is.
    const std::pair<int32_t, bool> cases[] = {{0, true},   {1, false},   {2, false}, {10, false},
                                              {20, false}, {233, false}, {-1, false}};
    for (auto [code, buildable] : cases)
        EXPECT_EQ(LevelAutoComplete::IsPlaceToBuild(code), buildable) << code;
    // Completion leaves these rows as they are.
    std::vector<CellsRow> rows = {{{0, 1, 2}}, {{10, 20, 233}}};
    EXPECT_EQ(LevelAutoComplete::AutoComplete(rows), rows);
}

// --- taps -----------------------------------------------------------------------------------------------

TEST(EditorGridTaps, TapsReportTheCellUnderTheFingerOrMiss) {
    struct Case {
        const char* what;
        Vec2 world;
        std::vector<std::string> events;
        bool outline;
    };
    // The misses lie just past the edge: x 7.6 rounds to 8, which is column 15 of 0 to 14, and y
    // 5.5 rounds to 6, which is row -1. A tap on a taken cell is still a click, as taps don't
    // depend on whether a tower could stand there.
    const std::vector<Case> cases = {
        {"free ground", {3.2f, 2.1f}, {"clicked (3, 10) None"}, false},
        {"the road", {-1.0f, 0.2f}, {"clicked (5, 6) Road"}, false},
        {"the start point", {-7.1f, -0.3f}, {"clicked (5, 0) StartPoint1"}, false},
        {"a tower of the delegate's", {1.0f, -2.0f}, {"clicked (7, 8) None"}, false},
        {"right of the level", {7.6f, 1.0f}, {"outside"}, true},
        {"above the level", {0.0f, 5.5f}, {"outside"}, true},
        {"the tower bar", {0.0f, -5.2f}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GridWorld world;
        world.Tap(c.world);
        EXPECT_EQ(world.delegate.events, c.events);
        EXPECT_EQ(world.OutlineShown(), c.outline);
        // A miss or a tap on the bar records no click, so there are no positions to compare.
        if (!world.delegate.clicks.empty()) {
            const auto& click = world.delegate.clicks[0];
            // No finger offset for a tap: the cell under the finger itself.
            EXPECT_EQ(click.cellPosition, Vec3(static_cast<float>(EditorGrid::RoundToCell(c.world.x)),
                                               static_cast<float>(EditorGrid::RoundToCell(c.world.y)), 0));
            EXPECT_NEAR(click.clickPosition.x, c.world.x, 1e-4f);
            EXPECT_NEAR(click.clickPosition.y, c.world.y, 1e-4f);
        }
    }
}

TEST(EditorGridTaps, AMissShowsTheOutlineForHalfASecondAfterTheLastMiss) {
    GridWorld world;
    world.Tap({9.0f, 0.0f});
    EXPECT_TRUE(world.OutlineShown());
    // Checks on both sides of the limit: still shown after 0.4 s, gone after 0.55 s.
    world.runner.Seconds(0.4);
    EXPECT_TRUE(world.OutlineShown());
    world.runner.Seconds(0.15);
    EXPECT_FALSE(world.OutlineShown());
    // Zero means no countdown is running; a permanent outline has -1 instead.
    EXPECT_EQ(world.grid->GetTimeToHideLineRenderer(), 0.0f);

    world.Tap({9.0f, 0.0f});
    world.runner.Seconds(0.3);
    // A new miss starts the half second afresh and does not add to what is left.
    world.Tap({-9.0f, 0.0f});
    world.runner.Seconds(0.3);
    EXPECT_TRUE(world.OutlineShown()) << "0.6 s after the first miss, 0.3 s after the second";
    world.runner.Seconds(0.25);
    EXPECT_FALSE(world.OutlineShown());
    EXPECT_EQ(world.delegate.events, (std::vector<std::string>{"outside", "outside", "outside"}));
}

TEST(EditorGridTaps, ADisabledGridHearsNothing) {
    GridWorld world;
    // Covers hits and misses alike: neither tap below leaves an event, and enabling the grid later
    // doesn't deliver them.
    world.grid->SetEnabled(false);  // as while the lightning ability is dragged
    world.Tap({3.2f, 2.1f});
    world.Tap({9.0f, 0.0f});
    EXPECT_TRUE(world.delegate.events.empty());
    world.grid->SetEnabled(true);
    world.Tap({3.2f, 2.1f});
    EXPECT_EQ(world.delegate.events, std::vector<std::string>{"clicked (3, 10) None"});
}

// --- dropping a dragged tower
// -------------------------------------------------------------------------------

TEST(EditorGridDrops, ADroppedTowerLandsTwoUnitsAboveTheFingerWhereItMayStand) {
    struct Case {
        const char* what;
        Vec2 finger;  // the tower's cell is two units higher
        std::vector<std::string> events;
        Vec3 cursorAt;
    };
    // For the first case y 1.1 + 2 = 3.1 rounds to 3, so row 5 - 3 = 2, and x 3.1 gives column 7 +
    // 3 = 10. A refused cell reports "outside" even within the level, and the cursor still snaps
    // to it.
    const std::vector<Case> cases = {
        {"free ground", {3.1f, 1.1f}, {"clicked (2, 10) None"}, {3, 3, 0}},
        {"the road", {-3.0f, -2.0f}, {"outside"}, {-3, 0, 0}},
        {"the start point", {-7.0f, -2.0f}, {"outside"}, {-7, 0, 0}},
        {"the end point", {7.0f, -2.0f}, {"outside"}, {7, 0, 0}},
        {"PlaceToBuild", {-4.0f, 1.0f}, {"outside"}, {-4, 3, 0}},
        {"a cell with a tower", {1.0f, -4.0f}, {"outside"}, {1, -2, 0}},
        {"beside the level", {9.0f, 1.0f}, {"outside"}, {9, 3, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GridWorld world;
        world.DragTowerTo(c.finger);
        // The expected colour and outline follow from the expected event, so each case has to list
        // one.
        const bool free = c.events[0] != "outside";
        EXPECT_EQ(world.CursorColor(), free ? Color(0, 1, 0, 0.5f) : Color(1, 0, 0, 0.5f));
        EXPECT_EQ(world.cursor->transform().position(), c.cursorAt);
        // The picture follows the finger smoothly, while the cursor checked above jumps from cell
        // to cell.
        const Vec3 picture = world.towerCursor->transform().position();
        EXPECT_NEAR(picture.x, c.finger.x, 1e-4f);
        EXPECT_NEAR(picture.y, c.finger.y + 2.0f, 1e-4f);
        EXPECT_TRUE(world.rangeCircle->activeInHierarchy());
        EXPECT_TRUE(world.delegate.events.empty()) << "nothing happens until the drop";

        world.Drop();
        EXPECT_EQ(world.delegate.events, c.events);
        EXPECT_EQ(world.OutlineShown(), !free);
        if (free) {
            const auto& click = world.delegate.clicks[0];
            EXPECT_EQ(click.cellPosition, c.cursorAt);
            // The click position is the point aimed at, with the two units already added, not the
            // place of the finger.
            EXPECT_NEAR(click.clickPosition.y, c.finger.y + 2.0f, 1e-4f);
        }
    }
}

TEST(EditorGridDrops, AMouseDropsTheTowerOnTheCellUnderThePointer) {
    struct Case {
        const char* what;
        Vec2 pointer;
        std::vector<std::string> events;
        Vec3 cursorAt;
    };
    // A mouse hides nothing beneath it, so no offset is added. The last pointer is 65.6 pixels up,
    // just clear of the 60 pixel bar, and y -4.6 rounds to -5, which is row 10.
    const std::vector<Case> cases = {
        {"free ground", {3.1f, 3.1f}, {"clicked (2, 10) None"}, {3, 3, 0}},
        {"the road", {-3.0f, 0.2f}, {"outside"}, {-3, 0, 0}},
        {"the bottom row, just above the bar", {2.0f, -4.6f}, {"clicked (10, 9) None"}, {2, -5, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GridWorld world;
        world.MouseDragTowerTo(c.pointer);
        EXPECT_EQ(world.cursor->transform().position(), c.cursorAt);
        const Vec3 picture = world.towerCursor->transform().position();
        EXPECT_NEAR(picture.x, c.pointer.x, 1e-4f);
        EXPECT_NEAR(picture.y, c.pointer.y, 1e-4f);
        world.Drop();
        EXPECT_EQ(world.delegate.events, c.events);
    }
}

TEST(EditorGridDrops, AFingerOverTheBarStillAimsAtTheFieldAboveIt) {
    // The bar covers world y below -4.69; the finger at -5.0 aims two units higher, at row 8.
    GridWorld world;
    // Goes over the field first and then back down, so the release happens at a point covered by
    // the bar.
    world.DragTowerTo({3.1f, 1.1f});
    world.MoveTo({3.1f, -5.0f});
    EXPECT_EQ(world.CursorColor(), Color(0, 1, 0, 0.5f)) << "the cursor shows the cell aimed at";
    world.Drop();
    EXPECT_EQ(world.delegate.events, std::vector<std::string>{"clicked (8, 10) None"});
}

TEST(EditorGridDrops, ATowerHeldOrDroppedOverTheInterfaceIsNotPlaced) {
    GridWorld world;
    world.MouseDragTowerTo({3.1f, 1.1f});
    EXPECT_EQ(world.CursorColor(), Color(0, 1, 0, 0.5f));
    world.MoveTo({3.1f, -5.0f});  // back over the tower bar
    // The cursors are made invisible by colour while the range circle is switched off. The drag is
    // still going on, so they can come back when the pointer returns to the field.
    EXPECT_EQ(world.CursorColor(), Color::Clear());
    EXPECT_EQ(world.towerCursor->GetComponent<SpriteRenderer>()->color, Color::Clear());
    EXPECT_FALSE(world.rangeCircle->activeSelf());
    world.Drop();
    // The delegate still has to hear of the failed drop, so the report comes even though the
    // outline doesn't.
    EXPECT_EQ(world.delegate.events, std::vector<std::string>{"outside"});
    EXPECT_FALSE(world.OutlineShown()) << "dropping on a button is no miss on the field";
}

TEST(EditorGridDrops, ALargerFootprintMustLieWhollyOnFreeCells) {
    struct Case {
        const char* what;
        Vec2 finger;
        std::vector<std::string> events;
    };
    // A footprint two cells wide centres between cells: x 1.1 gives 1.5, over columns 8 and 9, and
    // y 3.1 gives 3.5, over rows 1 and 2. The click names the lower right of the four cells, (2,
    // 9). One bad cell is enough to refuse the drop.
    const std::vector<Case> cases = {
        {"free cells", {1.1f, 1.1f}, {"clicked (2, 9) None"}},       // rows 1-2, columns 8-9
        {"partly left of the level", {-7.4f, 1.1f}, {"outside"}},    // columns -1 and 0
        {"over the PlaceToBuild cell", {-3.6f, 1.1f}, {"outside"}},  // columns 3 and 4 of row 2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GridWorld world;
        // Set before the drag, so that the first cursor position is already worked out for four
        // cells.
        world.grid->SetCursorSizeAndRange({2, 2}, 1.5f);
        EXPECT_EQ(world.cursor->transform().localScale(), Vec3(2, 2, 1));
        EXPECT_EQ(world.rangeCircle->transform().localScale(), Vec3(1.5f, 1.5f, 0));
        // The circle inherits the cursor's scale of 2, so its own 1.5 becomes 3 in the world.
        EXPECT_EQ(world.rangeCircle->transform().lossyScale().x, 3.0f) << "2 x range across";
        world.DragTowerTo(c.finger);
        if (c.events[0] != "outside") {
            EXPECT_EQ(world.cursor->transform().position(), Vec3(1.5f, 3.5f, 0))
                << "centred on the footprint";
        }
        world.Drop();
        EXPECT_EQ(world.delegate.events, c.events);
        if (!world.delegate.clicks.empty()) {
            EXPECT_EQ(world.delegate.clicks[0].cellPosition, Vec3(2, 3, 0));
        }
    }
}

TEST(EditorGridDrops, HidingTheCursorGivesTheTowerPictureItsOwnSpriteBack) {
    GridWorld world;
    SpriteRenderer* picture = world.towerCursor->GetComponent<SpriteRenderer>();
    // A copy of the name, because the sprite field is replaced below.
    const std::string own = picture->sprite;
    world.grid->SetCursorActive(true);
    world.grid->SetCursorSprite("tower_icon_laser");
    EXPECT_TRUE(world.grid->IsCursorActive());
    EXPECT_TRUE(world.towerCursor->activeSelf());
    EXPECT_EQ(picture->sprite, "tower_icon_laser");
    // Hides both cursor objects with one call and puts the sprite back, so the next drag doesn't
    // begin with the picture of the last tower.
    world.grid->SetCursorActive(false);
    EXPECT_FALSE(world.cursor->activeSelf());
    EXPECT_FALSE(world.towerCursor->activeSelf());
    EXPECT_EQ(picture->sprite, own);

    // With the cursor hidden a release is no drop, and a press over the field is a tap again.
    world.Tap({3.2f, 2.1f});
    EXPECT_EQ(world.delegate.events, std::vector<std::string>{"clicked (3, 10) None"});
}

// --- the editor -------------------------------------------------------------------------------------------

TEST(EditorGridEditor, WithoutACursorEveryPressOnTheLevelIsAClickAndTheOutlineStays) {
    {
        GridWorld world(false);
        world.grid->SetFingerOffset({0, 0, 0});  // as the editor sets it
        // Unlike the outline of a miss, this one has no countdown; the -1 checked below marks
        // that.
        world.grid->AddLineRendererPermanent({15, 11});
        EXPECT_TRUE(world.OutlineShown());
        EXPECT_EQ(world.grid->GetTimeToHideLineRenderer(), -1.0f);
        world.Tap({3.2f, 2.1f});
        world.Tap({9.0f, 0.0f});   // outside: ignored
        world.Tap({0.0f, -0.4f});  // the road
        // Four times the half second of a miss, and after one tap outside, which must not start
        // the countdown.
        world.runner.Seconds(2.0);
        EXPECT_EQ(world.delegate.events,
                  (std::vector<std::string>{"clicked (3, 10) None", "clicked (5, 7) Road"}));
        EXPECT_TRUE(world.OutlineShown());
        EXPECT_EQ(world.delegate.clicks[0].cellPosition, Vec3(3, 2, 0));
    }
}

TEST(EditorGridEditor, AFingerOffsetMovesAFingersClickButNotAMouseClick) {
    // The game's offset on a grid without a cursor: a finger aims two cells up, a mouse at its cell.
    struct Case {
        bool touch;
        const char* expected;
    };
    // The same screen point for both: y 0.1 rounds to 0, the road in row 5, while the touch adds 2
    // and gets 2.1, which is row 3. On a grid with a cursor a plain tap gets no such offset.
    for (const Case& c : {Case{false, "clicked (5, 10) Road"}, Case{true, "clicked (3, 10) None"}}) {
        GridWorld world(false);
        EXPECT_EQ(world.grid->GetFingerOffset(), Constants::FINGER_OFFSET);
        const Vec2 at = GridWorld::Screen({3.2f, 0.1f});
        if (c.touch) {
            // Begin and end need a frame each, or the grid would not see the press apart from the
            // release.
            world.input.script().TouchBegin(0, at);
            world.runner.Frames(1);
            world.input.script().TouchEnd(0, at);
            world.runner.Frames(1);
        } else {
            world.input.Click(at);
        }
        EXPECT_EQ(world.delegate.events, std::vector<std::string>{c.expected})
            << (c.touch ? "touch" : "mouse");
    }
}

// --- the templates
// ------------------------------------------------------------------------------------------

TEST(LevelGridContent, TemplatesHaveTheirStableNamesAndStartHidden) {
    RegisterLevelTemplates();
    Scene scene;
    // Each call makes a new object in the scene, so the checks below don't share state.
    auto make = [&](std::string_view name) { return scene.Instantiate(*Templates::Find(name)); };
    GameObject* grid = make(Names::LEVEL_GRID);
    EXPECT_EQ(grid->name(), Names::LEVEL_GRID_OBJECT);
    EXPECT_NE(grid->GetComponent<EditorGrid>(), nullptr);
    ASSERT_NE(grid->GetComponent<LineRenderer>(), nullptr);
    // Just the outline is hidden here; the cursors and the frame below are inactive as whole
    // objects.
    EXPECT_FALSE(grid->GetComponent<LineRenderer>()->enabled());
    GameObject* cursor = make(Names::CELL_CURSOR);
    EXPECT_EQ(cursor->name(), Names::CELL_CURSOR_OBJECT);
    EXPECT_FALSE(cursor->activeSelf());
    EXPECT_NE(cursor->transform().Find(std::string(Names::RANGE_CIRCLE_OBJECT)), nullptr);
    GameObject* tower = make(Names::TOWER_CURSOR);
    EXPECT_EQ(tower->name(), Names::TOWER_CURSOR_OBJECT);
    EXPECT_FALSE(tower->activeSelf());
    GameObject* frame = make(Names::HIGHLIGHT_CELL);
    EXPECT_EQ(frame->name(), Names::HIGHLIGHT_CELL_OBJECT);
    EXPECT_FALSE(frame->activeSelf());
    ASSERT_NE(frame->GetComponent<LineRenderer>(), nullptr);
    // One point for each corner of the cell.
    EXPECT_EQ(frame->GetComponent<LineRenderer>()->positionCount(), 4);
    for (auto name : {Names::GROUND, Names::ROAD, Names::BORDER}) EXPECT_NE(make(name), nullptr) << name;
}

}  // namespace
}  // namespace pellora
