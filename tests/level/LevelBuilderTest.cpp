/*
 * Builds small levels from cell codes, routes and tower records in throwaway scenes, then checks
 * the objects, log lines and delegate calls that come out. Most tests share a fixture that
 * registers simple templates and wires a builder to a recording delegate and a recording grid; a
 * test that needs a fresh scene makes its own builder through the same helper. The templates have
 * to be registered before a level is built, and BuildLevel comes before the single-cell and
 * single-tower calls, whose expected positions follow from the size of the level just built. The
 * last two tests use the game's own templates instead and read the selected level from the
 * session.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "content/enemies/EnemyTemplates.h"
#include "content/level/LevelTemplates.h"
#include "content/towers/TowerTemplates.h"
#include "enemies/EndPoint.h"
#include "enemies/EnemySpawner.h"
#include "grid/EditorGrid.h"
#include "level/LevelBuilder2d.h"
#include "level/LevelRoutes.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Templates.h"
#include "platform/render/SpriteRenderer.h"
#include "towers/TowerController.h"
#include "vocabulary/EnumNames.h"
#include "vocabulary/GameSession.h"

namespace pellora {
namespace {

// --- a small world of test templates -------------------------------------------------------------

constexpr const char* GROUND = "BuilderTest/ground";
constexpr const char* ROAD = "BuilderTest/road";
constexpr const char* START = "BuilderTest/start";
constexpr const char* END = "BuilderTest/end";
constexpr const char* DECOR = "BuilderTest/decor";
// The two components differ, so a swapped axis shows, and x is not zero, so a flip about the
// cell's middle visibly moves the object.
constexpr Vec3 DECOR_OFFSET{0.25f, 0.1f, 0.0f};

// Runs before each test of the fixture, so the same names are registered again when several tests
// share a process. The key ("BuilderTest/ground") and the object's name ("ground") differ on
// purpose: the builder is given the key, the tests look for the name.
void RegisterTestTemplates() {
    // Makes a factory for a plain cell. The inner lambda keeps a copy of the pointer, not of the
    // text, so it must be given string literals, which outlive the registration.
    auto cell = [](const char* name) {
        return [name](Scene& s) {
            GameObject* o = s.CreateGameObject(name);
            o->AddComponent<SpriteRenderer>(std::string("sprite_") + name);
            return o;
        };
    };
    Templates::Register(GROUND, cell("ground"));
    Templates::Register(ROAD, cell("road"));
    // The spawner component is what lets a test see whether a start marker received its route, or
    // whether a marker was built at all.
    Templates::Register(START, [](Scene& s) {
        GameObject* o = s.CreateGameObject("start");
        o->AddComponent<EnemySpawner>();
        return o;
    });
    Templates::Register(END, [](Scene& s) {
        GameObject* o = s.CreateGameObject("end");
        o->AddComponent<EndPoint>();
        return o;
    });
    // A look with its own offset inside the cell, to see the flip and the placement.
    Templates::Register(DECOR, [](Scene& s) {
        GameObject* o = s.CreateGameObject("decor");
        o->transform().SetLocalPosition(DECOR_OFFSET);
        o->AddComponent<SpriteRenderer>("sprite_decor");
        return o;
    });
    // The key ends in the name of the enum value, so these four keys have to match the strings in
    // TestTowers letter for letter. The template sets only the kind; the level and the activation
    // seen later come from the builder.
    for (TowerTypes kind : {TowerTypes::Simple, TowerTypes::Rocket, TowerTypes::Laser, TowerTypes::Upgrade}) {
        Templates::Register("BuilderTest/tower" + NameOrNumber(kind), [kind](Scene& s) {
            GameObject* o = s.CreateGameObject("tower" + NameOrNumber(kind));
            o->AddComponent<TowerController>()->SetType(kind);
            return o;
        });
    }
}

// The helper's field names do not follow the enum throughout: the Upgrade kind is built from
// energyTower.
TowersHelper TestTowers() {
    TowersHelper helper;
    helper.simpleTower = "BuilderTest/towerSimple";
    helper.rocketTower = "BuilderTest/towerRocket";
    helper.laserTower = "BuilderTest/towerLaser";
    helper.energyTower = "BuilderTest/towerUpgrade";
    return helper;
}

// Writes down what the builder tells its owner, in order.
class RecordingBuilderDelegate : public ILevelBuilderDelegate {
public:
    // One text per call, so a single comparison checks the calls, their arguments and their order.
    std::vector<std::string> events;
    // Holds only the towers, not the finish, so its indexes run behind those of events once
    // something else is reported. The scene owns the towers; the pointers are good only as long as
    // it keeps them.
    std::vector<TowerController*> towers;

    // Level and activation are read during the call, so the text proves that the tower was already
    // set up when it was reported. In "tower Laser level 3 on (1, 2)" the word "on" means
    // activated; a tower that is not activated reads "preview" there.
    void TowerWasBuilt(TowerController* tower, Vec2Int gridPosition) override {
        towers.push_back(tower);
        events.push_back("tower " + NameOrNumber(tower->GetTowerType()) + " level " +
                         std::to_string(tower->GetLevel()) + (tower->IsActivated() ? " on " : " preview ") +
                         ToString(gridPosition));
    }
    void LevelBuildingFinished() override { events.push_back("finished"); }
};

// Stands in for the real grid and keeps the calls in order. A cleared cell is written down as code
// 0, so a test need not care which of the two calls the builder chose for an empty cell.
class RecordingGrid : public ILevelGridGeneratable {
public:
    std::vector<Vec2Int> generated;
    std::vector<std::pair<Vec2Int, int32_t>> fills;

    void GenerateGrid(Vec2Int size) override { generated.push_back(size); }
    void ClearCell(Vec2Int position) override { fills.emplace_back(position, 0); }
    void FillCell(Vec2Int position, int32_t type) override { fills.emplace_back(position, type); }
};

// Takes width before height, while cells are addressed row first: Field(4, 3) has rows 0 to 2 and
// columns 0 to 3. The default code 0 builds no object, so a test sees only what it puts in itself.
LevelData Field(int32_t width, int32_t height, int32_t code = 0) {
    LevelData level(width, height);
    for (auto& row : level.field) std::fill(row.cells.begin(), row.cells.end(), code);
    return level;
}

// The builder belongs to the scene and is held here as a plain pointer. The delegate and the grid
// are shared by every builder from MakeBuilder, so their records pile up over several builds
// within one test.
struct BuilderFixture : ::testing::Test {
    Scene scene;
    RecordingBuilderDelegate delegate;
    RecordingGrid grid;
    LevelBuilder2d* builder = nullptr;

    void SetUp() override {
        RegisterTestTemplates();
        builder = MakeBuilder(scene);
    }

    // The scene is a parameter so that a loop can start each case in an empty one. The grid and
    // delegate are still the fixture's; a test that wants separate records replaces them after
    // this call.
    LevelBuilder2d* MakeBuilder(Scene& s) {
        auto* b = s.CreateGameObject("builder")->AddComponent<LevelBuilder2d>();
        b->SetGround(GROUND);
        b->SetRoad(ROAD);
        b->SetStartPoint(START);
        b->SetEndPoint(END);
        b->LevelGrid = &grid;
        b->Delegate = &delegate;
        b->BuildTowersHelper = TestTowers();
        return b;
    }

    // An object marked for destruction can still be in the scene's list, so it is left out here.
    std::vector<GameObject*> Named(const std::string& name) const {
        std::vector<GameObject*> out;
        for (auto& o : scene.objects())
            if (o->name() == name && !o->IsDestroying()) out.push_back(o.get());
        return out;
    }
    // Returns the first match, or nullptr when no object of that name stands there.
    GameObject* NamedAt(const std::string& name, Vec3 position) const {
        for (GameObject* o : Named(name))
            if (o->transform().position() == position) return o;
        return nullptr;
    }
};

// --- world layout -------------------------------------------------------------------------------------

TEST_F(BuilderFixture, CentresTheLevelOnTheOriginAndConvertsCellCentresBack) {
    // In a cell, x is the row and y the column; in a position, x runs right and y runs up.
    struct Case {
        int32_t width, height;
        Vec2 levelPosition;
        Vec2Int cell;
        Vec3 centre;
    };
    // The level's position is its top left corner, (-width / 2, height / 2). A centre lies at
    // corner x + column + 0.5 and corner y - row - 0.5: for cell (3, 12) of 15 x 11 that is -7.5 +
    // 12.5 = 5 and 5.5 - 3.5 = 2.
    const Case cases[] = {
        {16, 10, {-8.0f, 5.0f}, {0, 0}, {-7.5f, 4.5f, 0}},  // even sizes: centres on half units
        {16, 10, {-8.0f, 5.0f}, {9, 15}, {7.5f, -4.5f, 0}},
        {15, 11, {-7.5f, 5.5f}, {3, 12}, {5.0f, 2.0f, 0}},  // odd sizes: on whole units
        {15, 11, {-7.5f, 5.5f}, {0, 0}, {-7.0f, 5.0f, 0}},
        {15, 11, {-7.5f, 5.5f}, {10, 14}, {7.0f, -5.0f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " cell " + ToString(c.cell));
        Scene s;
        LevelBuilder2d* b = MakeBuilder(s);
        // Code 2 gives every cell a ground object, so each cell asked for below has something
        // whose position can be read.
        LevelObjectsGrid cells = b->BuildLevel(Field(c.width, c.height, 2));
        EXPECT_EQ(b->GetLevelPosition(), c.levelPosition);
        ASSERT_EQ(cells.size(), static_cast<size_t>(c.height));
        ASSERT_EQ(cells[0].size(), static_cast<size_t>(c.width));
        GameObject* ground = cells[static_cast<size_t>(c.cell.x)][static_cast<size_t>(c.cell.y)].Get();
        ASSERT_NE(ground, nullptr);
        EXPECT_EQ(ground->transform().position(), c.centre);
        // The way back is checked for odd sizes only, where centres are whole numbers; on half
        // units rounding may name a neighbour. The log is captured after the build, so the line
        // with the level's position must come from the conversion.
        if (c.width % 2 == 1 && c.height % 2 == 1) {
            LogCapture log;
            EXPECT_EQ(b->ConvertWorldPositionToGridPositionInCells(c.centre), c.cell);
            EXPECT_TRUE(log.Contains("Level pos = " + ToString(c.levelPosition)));
        }
    }
}

TEST_F(BuilderFixture, ConvertsWorldPointsAsTheGridDoesForEverySize) {
    // 4 x 7 and 7 x 4 mix an even with an odd side and are each other's mirror, so a mix-up of
    // width and height cannot go unnoticed.
    for (Vec2Int size : {Vec2Int{16, 10}, Vec2Int{15, 11}, Vec2Int{4, 7}, Vec2Int{7, 4}}) {
        SCOPED_TRACE(ToString(size));
        Scene s;
        EditorGrid* editorGrid = s.CreateGameObject("grid")->AddComponent<EditorGrid>();
        LevelBuilder2d* b = MakeBuilder(s);
        // Replaces the recording grid before the build, because BuildLevel is what tells the grid
        // its size and codes; without it the real grid would have nothing to convert by.
        b->LevelGrid = editorGrid;
        LevelObjectsGrid cells = b->BuildLevel(Field(size.x, size.y, 2));
        EXPECT_EQ(editorGrid->GetGridSize(), size);
        // Both sides must be odd for a centre to convert back to its own cell. For the other sizes
        // the test asks only that builder and grid agree with each other.
        const bool odd = size.x % 2 == 1 && size.y % 2 == 1;
        for (int32_t r = 0; r < size.y; ++r) {
            for (int32_t c = 0; c < size.x; ++c) {
                EXPECT_EQ(editorGrid->GetCell({r, c}), 2);
                const Vec3 centre =
                    cells[static_cast<size_t>(r)][static_cast<size_t>(c)]->transform().position();
                EXPECT_EQ(centre, CellCentre(b->GetLevelPosition(), {r, c}));
                // Both conversions round alike everywhere, cell centres or not.
                for (Vec3 p : {centre, centre + Vec3(0.3f, -0.2f, 0), centre + Vec3(-0.45f, 0.45f, 0)})
                    EXPECT_EQ(b->ConvertWorldPositionToGridPositionInCells(p),
                              editorGrid->ConvertWorldPositionToGridPositionInCells(p));
                if (odd) {
                    EXPECT_EQ(b->ConvertWorldPositionToGridPositionInCells(centre), Vec2Int(r, c));
                }
            }
        }
    }
}

// --- markers ------------------------------------------------------------------------------------------

TEST_F(BuilderFixture, StartMarkerFacesTheFirstMovePointAndGetsItsRoute) {
    // The angles count from facing down: 0 is down, 90 right, 180 up, 270 left.
    struct Case {
        const char* where;
        Vec2Int firstPoint;
        float angle;
    };
    // The start stands on (2, 2), so (3, 2), one row further, lies below it. In the last case (4,
    // 4) is as far to the right as it is down, and the expected 90 means that the sideways
    // direction wins the tie.
    const Case cases[] = {
        {"below", {3, 2}, 0.0f},
        {"left", {2, 1}, 270.0f},
        {"right", {2, 3}, 90.0f},
        {"above", {1, 2}, 180.0f},
        // A path drawn from the start cell on: the marker faces the next point (at 4, 4).
        {"on the start itself", {2, 2}, 90.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        Scene s;
        LevelBuilder2d* b = MakeBuilder(s);
        LevelData level = Field(5, 5);
        level.field[2].cells[2] = 10;
        level.path1 = {c.firstPoint, {4, 4}};
        LevelObjectsGrid cells = b->BuildLevel(level);

        // The cell's entry is the marker itself, not the road under it.
        GameObject* marker = cells[2][2].Get();
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(marker->name(), "start");
        EXPECT_FLOAT_EQ(marker->transform().rotation(), c.angle);
        EXPECT_EQ(marker->transform().position(), Vec3(0, 0, 0));
        auto* spawner = marker->GetComponent<EnemySpawner>();
        ASSERT_NE(spawner, nullptr);
        EXPECT_TRUE(spawner->HasMovePointsKeeper());
        ASSERT_EQ(b->GetRoutes().size(), 1u);
        // The route holds world positions, not cells. For (3, 2) in 5 x 5 the corner is (-2.5,
        // 2.5), which gives (0, -1).
        EXPECT_EQ(b->GetRoutes()[0]->GetMovePoint(1), CellCentre(b->GetLevelPosition(), c.firstPoint));
        // The enemies' road lies under the marker, as its own object.
        int roadsHere = 0;
        // Each comparison adds 0 or 1, so this counts the roads on the marker's spot; a second one
        // would mean that the cell was drawn twice.
        for (auto& o : s.objects())
            roadsHere += o->name() == "road" && o->transform().position() == Vec3(0, 0, 0);
        EXPECT_EQ(roadsHere, 1);
    }
}

// The marker looks to where the enemies come from, so its angle is opposite to the last move:
// after a move to the right it faces left, 270. Without a last move to go by, it is 180.
TEST_F(BuilderFixture, EndMarkerFacesBackAlongTheLastMove) {
    struct Case {
        const char* arrival;
        std::vector<Vec2Int> path;
        float angle;
        // The default keeps path2 empty in the cases that do not name it.
        std::vector<Vec2Int> path2 = {};
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"moving right", {{2, 0}, {2, 1}, {2, 2}}, 270.0f},
        {"moving left", {{2, 3}, {2, 2}}, 90.0f},
        {"moving down", {{1, 2}, {2, 2}}, 180.0f},
        {"moving up", {{3, 2}, {2, 2}}, 0.0f},
        {"a route of one point", {{2, 2}}, 180.0f},
        {"an empty path1 before path2", {}, 180.0f, {{2, 1}, {2, 2}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arrival);
        Scene s;
        LevelBuilder2d* b = MakeBuilder(s);
        LevelData level = Field(5, 5);
        level.field[2].cells[2] = 20;
        level.path1 = c.path;
        level.path2 = c.path2;
        LevelObjectsGrid cells = b->BuildLevel(level);
        GameObject* marker = cells[2][2].Get();
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(marker->name(), "end");
        EXPECT_FLOAT_EQ(marker->transform().rotation(), c.angle);
        EXPECT_EQ(marker->transform().position(), Vec3(0, 0, 0));
    }
}

// No route at all is a different case from a route of one point: the angle stays 0 instead of 180,
// and the log has to say why.
TEST_F(BuilderFixture, EndMarkerOfALevelWithoutRoutesIsBuiltUnturnedAndSaysSo) {
    LevelData level = Field(3, 3);
    level.field[1].cells[1] = 20;
    LogCapture log;
    LevelObjectsGrid cells = builder->BuildLevel(level);
    ASSERT_TRUE(cells[1][1]);
    EXPECT_EQ(cells[1][1]->name(), "end");
    EXPECT_FLOAT_EQ(cells[1][1]->transform().rotation(), 0.0f);
    EXPECT_TRUE(log.Contains("End point at (1, 1) has no route to face: built unturned"));
    EXPECT_TRUE(log.Contains("Routes = 0"));
}

// --- towers -------------------------------------------------------------------------------------------

TEST_F(BuilderFixture, TowerCodeCellBuildsGroundAndAnActiveTowerOfThatLevelAndReportsIt) {
    // Four columns: the cell's centre lies on a half unit right of the middle, where rounding
    // alone would name the next cell.
    LevelData level = Field(4, 3);
    // A tower code is 200 plus ten times the kind plus the level: 233 is kind 3, a Laser, at level
    // 3. In the same way 241 is an Upgrade at level 1.
    level.field[1].cells[2] = 233;
    // The records name cells whose code is 0, so these towers come from the list alone. (2, 3) is
    // the last cell of the level and would fall outside if row and column were swapped.
    level.towers = {{{0, 0}, TowerTypes::Simple}, {{2, 3}, TowerTypes::Upgrade}};
    std::vector<Ref<GameObject>> towerObjects;
    LogCapture log;
    LevelObjectsGrid cells = builder->BuildLevel(level, nullptr, &towerObjects);

    // The corner is (-2, 1.5), so cell (1, 2) has its centre at (0.5, 0).
    const Vec3 centre = CellCentre(builder->GetLevelPosition(), {1, 2});
    ASSERT_GE(log.Lines().size(), 2u);
    // The two log lines must follow one another, hence the search for the first and the step to
    // the next. The error does not stop the build: the tower is expected all the same.
    auto error = std::find_if(log.Lines().begin(), log.Lines().end(),
                              [](const LogLine& l) { return l.text == "Towers not allowed"; });
    ASSERT_NE(error, log.Lines().end());
    EXPECT_EQ(error->level, LogLevel::Error);
    // Without this check the next line would read past the end of the log if the error were its
    // last line.
    ASSERT_NE(error + 1, log.Lines().end());
    EXPECT_EQ((error + 1)->text, "Trying to build tower. Object Type = TowerFrost3");
    EXPECT_NE(NamedAt("ground", centre), nullptr) << "ground under the tower";

    GameObject* cell = cells[1][2].Get();
    ASSERT_NE(cell, nullptr);
    auto* laser = cell->GetComponent<TowerController>();
    ASSERT_NE(laser, nullptr) << "the cell's object is the tower";
    EXPECT_EQ(laser->GetTowerType(), TowerTypes::Laser);
    EXPECT_EQ(laser->GetLevel(), 3);
    EXPECT_TRUE(laser->IsActivated());
    EXPECT_EQ(cell->transform().position(), centre);

    // Cell towers while the cells are visited, then the record's towers in order, then the end.
    EXPECT_EQ(delegate.events,
              (std::vector<std::string>{"tower Laser level 3 on (1, 2)", "tower Simple level 1 on (0, 0)",
                                        "tower Upgrade level 1 on (2, 3)", "finished"}));
    ASSERT_EQ(towerObjects.size(), 2u) << "only the record's towers go into the list";
    // The delegate's tower 0 is the Laser from the cell code, so the first tower of the record is
    // its tower 1.
    EXPECT_EQ(towerObjects[0].Get(), &delegate.towers[1]->gameObject());
    EXPECT_EQ(towerObjects[0]->transform().position(), CellCentre(builder->GetLevelPosition(), {0, 0}));
    EXPECT_EQ(towerObjects[1]->transform().position(), CellCentre(builder->GetLevelPosition(), {2, 3}));
    // The grid hears of cells row by row, so cell (1, 2) in a level four wide is entry 1 * 4 + 2 =
    // 6. It gets the full code 233, not a plain ground code.
    EXPECT_EQ(grid.fills[1 * 4 + 2], std::make_pair(Vec2Int{1, 2}, 233));
}

TEST_F(BuilderFixture, AddTowerMakesPreviewsOrUpgradedTowersOnTheCell) {
    // AddTower works out positions from the level built last, so this has to come first. In 15 x
    // 11, cell (3, 12) is at (5, 2) and cell (0, 0) at (-7, 5).
    builder->BuildLevel(Field(15, 11));
    TowerController* preview = builder->AddTower(TowerTypes::Rocket, 1, {3, 12}, false);
    ASSERT_NE(preview, nullptr);
    EXPECT_FALSE(preview->IsActivated());
    EXPECT_EQ(preview->GetLevel(), 1);
    EXPECT_EQ(preview->transform().position(), Vec3(5, 2, 0));

    TowerController* strong = builder->AddTower(TowerTypes::Simple, 2, {0, 0}, true);
    ASSERT_NE(strong, nullptr);
    EXPECT_TRUE(strong->IsActivated());
    EXPECT_EQ(strong->GetLevel(), 2);
    EXPECT_EQ(strong->transform().position(), Vec3(-7, 5, 0));
    EXPECT_EQ(delegate.events, std::vector<std::string>{"finished"}) << "towers asked for are not reported";

    LogCapture log;
    // A kind without a template name and a name that nobody registered fail in different places
    // with different messages. Both give nullptr, so a caller must check the result before using
    // the tower.
    EXPECT_EQ(builder->AddTower(TowerTypes::None, 1, {1, 1}, true), nullptr);
    EXPECT_TRUE(log.Contains("No tower template for kind None"));
    builder->BuildTowersHelper.laserTower = "BuilderTest/noSuchTower";
    EXPECT_EQ(builder->AddTower(TowerTypes::Laser, 1, {1, 1}, true), nullptr);
    EXPECT_TRUE(log.ContainsPrefix("no template named"));
}

// --- what level files never hold, built without a crash ---------------------------------------------

TEST_F(BuilderFixture, UnusableCodesAreBuiltAsGroundOrRoadWithAnError) {
    // Each case puts one code in the middle of a 3 x 3 level. A code that cannot be used still
    // leaves an object in its cell: ground for tower and unknown codes, road for start points.
    struct Case {
        const char* what;
        int32_t code;
        std::vector<Vec2Int> path1, path2;
        const char* built;
        std::string error;
    };
    const std::string groundOnly = " is no tower that can be built: ground only";
    const std::string roadOnly = " at (1, 1) has no route: built as road";
    // clang-format off
    const std::vector<Case> cases = {
        {"tower code of kind 5", 251, {}, {}, "ground", "Cell code 251" + groundOnly},
        {"a code without a rule", 5, {}, {}, "ground", "Cell code 5" + groundOnly},
        {"a code beyond the towers", 300, {}, {}, "ground", "Cell code 300" + groundOnly},
        {"a start point beyond 4", 15, {{0, 0}}, {}, "road", "Start point code 15" + roadOnly},
        {"start point 2 of a one-route level", 11, {{0, 0}}, {}, "road", "Start point code 11" + roadOnly},
        {"start point 1 of an empty path1", 10, {}, {{0, 0}, {0, 1}}, "road", "Start point code 10" + roadOnly},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene s;
        // The fixture's delegate would gather one more "finished" with every case, so each case
        // listens with its own.
        RecordingBuilderDelegate heard;
        LevelBuilder2d* b = MakeBuilder(s);
        b->Delegate = &heard;
        LevelData level = Field(3, 3);
        level.field[1].cells[1] = c.code;
        level.path1 = c.path1;
        level.path2 = c.path2;
        LogCapture log;
        LevelObjectsGrid cells = b->BuildLevel(level);
        ASSERT_TRUE(cells[1][1]);
        EXPECT_EQ(cells[1][1]->name(), c.built);
        EXPECT_EQ(cells[1][1]->transform().position(), Vec3(0, 0, 0));
        EXPECT_TRUE(log.Contains(c.error));
        // Searches the whole scene, not just the cell, so a marker or tower left somewhere else
        // would be found as well.
        EXPECT_EQ(s.FindObjectOfType<EnemySpawner>(), nullptr)
            << "no spawner that could never send its waves";
        EXPECT_EQ(s.FindObjectOfType<TowerController>(), nullptr);
        EXPECT_EQ(heard.events, std::vector<std::string>{"finished"});
    }
}

TEST_F(BuilderFixture, TowerRecordsOutsideTheLevelOrWithoutATemplateAreSkipped) {
    // Three wide and two high: rows 0 and 1, columns 0 to 2.
    LevelData level = Field(3, 2);
    // Row 5 is too far down, column -1 too far left, and (1, 1) is inside but has no kind to
    // build. The good record comes last, to show that a skipped one does not end the list; read
    // with row and column swapped, (0, 2) would lie outside.
    level.towers = {{{5, 0}, TowerTypes::Simple},
                    {{0, -1}, TowerTypes::Laser},
                    {{1, 1}, TowerTypes::None},
                    {{0, 2}, TowerTypes::Rocket}};
    LogCapture log;
    builder->BuildLevel(level);
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"tower Rocket level 1 on (0, 2)", "finished"}));
    EXPECT_TRUE(log.Contains("Tower Simple at (5, 0) lies outside the level: not built"));
    EXPECT_TRUE(log.Contains("Tower Laser at (0, -1) lies outside the level: not built"));
    EXPECT_TRUE(log.Contains("No tower template for kind None"));
}

TEST_F(BuilderFixture, RowsShorterThanRowZeroLeaveTheMissingCellsEmpty) {
    LevelData level = Field(3, 2, 1);
    // The width is taken from row 0, so row 1 now lacks columns 1 and 2. The result must still
    // have entries for them, which are empty.
    level.field[1].cells.resize(1);
    LogCapture log;
    LevelObjectsGrid cells = builder->BuildLevel(level);
    EXPECT_TRUE(cells[1][0]);
    EXPECT_FALSE(cells[1][1]);
    EXPECT_FALSE(cells[1][2]);
    EXPECT_TRUE(log.Contains("Row 1 has 1 cells, row 0 has 3: the missing cells are left empty"));
    // The grid is told about all 3 * 2 cells, the two missing ones included.
    EXPECT_EQ(grid.fills.size(), 6u);

    Scene s;
    LevelBuilder2d* b = MakeBuilder(s);
    RecordingBuilderDelegate heard;
    b->Delegate = &heard;
    // A level without rows gives an empty result, but the finish is still reported, so an owner
    // waiting for it is not left hanging.
    EXPECT_TRUE(b->BuildLevel(LevelData()).empty());
    EXPECT_EQ(heard.events, std::vector<std::string>{"finished"});
}

TEST_F(BuilderFixture, RouteTooLongForTheSpawnerLeavesTheStartAsRoad) {
    // The field is as wide as the path is long, so every point lies inside the level and only the
    // length can be the reason for the refusal.
    LevelData level = Field(41, 2);
    level.field[0].cells[0] = 10;
    for (int32_t c = 0; c < 41; ++c) level.path1.push_back({1, c});
    LogCapture log;
    LevelObjectsGrid cells = builder->BuildLevel(level);
    EXPECT_TRUE(log.ContainsPrefix("Routes not built: path1 has 41 cells"));
    // The start code is valid and path1 is not empty, yet without a built route the cell falls
    // back to road, as it does for a start point that has no path.
    ASSERT_TRUE(cells[0][0]);
    EXPECT_EQ(cells[0][0]->name(), "road");
    EXPECT_EQ(delegate.events, std::vector<std::string>{"finished"});
}

// --- border cells ---------------------------------------------------------------------------------------

TEST_F(BuilderFixture, AdditionalFakeCellsChangeNeitherTheResultNorTheGrid) {
    LevelData level = Field(5, 4);
    level.field[0] = {{1, 1, 10, 1, 1}};
    level.field[2] = {{2, 0, 0, 3, 20}};
    level.field[3].cells[1] = 221;
    level.path1 = {{0, 2}, {1, 2}, {2, 2}};

    // Plain copies of everything worth comparing, because the scene and its objects are gone when
    // build returns.
    struct Built {
        std::vector<std::string> cells;
        std::vector<std::pair<Vec2Int, int32_t>> fills;
        std::vector<Vec2Int> generated;
        // The count catches extra objects outside the returned cells, which the cell texts could
        // not show.
        int objects;
        std::vector<std::string> events;
    };
    // Every run gets a new scene, grid and delegate, so the two results differ only by the number
    // of fake cells.
    auto build = [&](int32_t fake) {
        Scene s;
        RecordingGrid g;
        RecordingBuilderDelegate heard;
        LevelBuilder2d* b = MakeBuilder(s);
        b->LevelGrid = &g;
        b->Delegate = &heard;
        b->SetAdditionalFakeCellsCount(fake);
        Built out;
        // An empty cell becomes "-" instead of being left out, so the entries of both runs stay in
        // step.
        for (const auto& row : b->BuildLevel(level))
            for (const auto& cell : row)
                out.cells.push_back(cell ? cell->name() + " " + ToString(cell->transform().position()) + " " +
                                               std::to_string(cell->transform().rotation())
                                         : "-");
        out.fills = g.fills;
        out.generated = g.generated;
        out.objects = s.objectCount();
        out.events = heard.events;
        return out;
    };
    const Built plain = build(0);
    const Built bordered = build(4);
    EXPECT_EQ(bordered.cells, plain.cells);
    EXPECT_EQ(bordered.fills, plain.fills);
    EXPECT_EQ(bordered.generated, plain.generated);
    EXPECT_EQ(bordered.objects, plain.objects);
    EXPECT_EQ(bordered.events, plain.events);
    // 5 * 4 cells. Fixed numbers here keep the test from passing just because both runs recorded
    // nothing.
    EXPECT_EQ(plain.fills.size(), 20u);
    EXPECT_EQ(plain.generated, std::vector<Vec2Int>{Vec2Int(5, 4)});
}

// --- per-code templates and single cells -----------------------------------------------------------------

TEST_F(BuilderFixture, PerCodeTemplatesApplyTheirOffsetAndFlipInsideTheCell) {
    // Each entry is a code, the template that replaces the usual one, and whether to flip it. Both
    // codes use the same template, so the flip is the only difference between the two cells.
    builder->SetGameObjectPrefabs(
        {{static_cast<BlockType>(3), DECOR, true}, {BlockType::Road, DECOR, false}});
    LevelData level = Field(15, 11);
    level.field[3].cells[12] = 3;
    level.field[0].cells[0] = 1;
    LevelObjectsGrid cells = builder->BuildLevel(level);

    GameObject* flipped = cells[3][12].Get();
    ASSERT_NE(flipped, nullptr);
    EXPECT_EQ(flipped->name(), "decor");
    EXPECT_TRUE(flipped->GetComponent<SpriteRenderer>()->flipX);
    // The flip mirrors the look about the middle of its cell, so the x offset changes sign and the
    // y offset does not: (5 - 0.25, 2 + 0.1) = (4.75, 2.1).
    EXPECT_EQ(flipped->transform().position(), Vec3(5 - DECOR_OFFSET.x, 2 + DECOR_OFFSET.y, 0));
    GameObject* plain = cells[0][0].Get();
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->name(), "decor");
    EXPECT_FALSE(plain->GetComponent<SpriteRenderer>()->flipX);
    EXPECT_EQ(plain->transform().position(), Vec3(-7 + DECOR_OFFSET.x, 5 + DECOR_OFFSET.y, 0));

    // The list went into the lookup, which later single cells still use.
    GameObject* redrawn = builder->BuildCell(3, {0, 1});
    ASSERT_NE(redrawn, nullptr);
    EXPECT_EQ(redrawn->name(), "decor");
    EXPECT_TRUE(redrawn->GetComponent<SpriteRenderer>()->flipX);
}

TEST_F(BuilderFixture, BuildCellMergesMarkersAndTowersIntoTheCellObject) {
    // BuildCell takes its positions from this level, so a build has to come before it.
    builder->BuildLevel(Field(15, 11));
    builder->Delegate = nullptr;  // as in the editor

    // BuildLevel puts the marker itself in the cell's entry; BuildCell returns the road with the
    // marker as its child, so the caller has one object for the whole cell.
    GameObject* start = builder->BuildCell(10, {3, 12});
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->name(), "road");
    EXPECT_EQ(start->transform().position(), Vec3(5, 2, 0));
    ASSERT_EQ(start->transform().childCount(), 1);
    GameObject& marker = start->transform().GetChild(0)->gameObject();
    EXPECT_EQ(marker.name(), "start");
    EXPECT_FLOAT_EQ(marker.transform().rotation(), 0.0f);
    EXPECT_EQ(marker.transform().position(), Vec3(5, 2, 0));
    ASSERT_NE(marker.GetComponent<EnemySpawner>(), nullptr);
    // This level has no paths, so the marker is built without a route and stays unturned; the cell
    // is drawn all the same.
    EXPECT_FALSE(marker.GetComponent<EnemySpawner>()->HasMovePointsKeeper());

    GameObject* end = builder->BuildCell(20, {0, 0});
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->name(), "road");
    ASSERT_EQ(end->transform().childCount(), 1);
    EXPECT_EQ(end->transform().GetChild(0)->gameObject().name(), "end");
    EXPECT_EQ(end->transform().GetChild(0)->position(), Vec3(-7, 5, 0));
    EXPECT_FLOAT_EQ(end->transform().GetChild(0)->rotation(), 0.0f);

    // (10, 14) is the bottom right cell: -7.5 + 14.5 = 7 and 5.5 - 10.5 = -5. The tower is built
    // with no delegate set.
    GameObject* tower = builder->BuildCell(241, {10, 14});
    ASSERT_NE(tower, nullptr);
    EXPECT_EQ(tower->name(), "ground");
    ASSERT_EQ(tower->transform().childCount(), 1);
    auto* upgrade = tower->transform().GetChild(0)->gameObject().GetComponent<TowerController>();
    ASSERT_NE(upgrade, nullptr);
    EXPECT_EQ(upgrade->GetTowerType(), TowerTypes::Upgrade);
    EXPECT_EQ(upgrade->transform().position(), Vec3(7, -5, 0));

    GameObject* ground = builder->BuildCell(2, {1, 1});
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->name(), "ground");
    EXPECT_EQ(ground->transform().position(), Vec3(-6, 4, 0));
    // Code 0 means an empty cell, so nullptr is a normal answer here and not a failure.
    EXPECT_EQ(builder->BuildCell(0, {1, 1}), nullptr);

    // Destroying what BuildCell returned clears the whole cell, as the editor's redraw expects.
    Ref<GameObject> markerRef = &marker;
    // Only the parent is destroyed; the marker has to go with it. The tick lets the destruction
    // take place, and the Ref then reads as empty where a plain pointer would dangle.
    scene.Destroy(start);
    scene.Tick(0.01f);
    EXPECT_FALSE(markerRef);
}

// --- the game's own templates -----------------------------------------------------------------------------

// Each world draws its cells in its own colours: the cell templates take the world of the level
// the session plays.
TEST(LevelBuilderContent, CellsTakeTheSpritesOfTheLevelsWorld) {
    RegisterLevelTemplates();
    for (const auto& [level, suffix] : {std::pair{7, ""}, std::pair{45, "_w3"}, std::pair{100, "_w5"}}) {
        Scene scene;
        // Has to be set before the cells are made, since the template picks the sprite's name when
        // it creates the object.
        scene.Module<GameSession>().selectedLevel = level;
        for (const auto& [name, sprite] : {std::pair{LevelTemplateNames::GROUND, "cell_ground"},
                                           std::pair{LevelTemplateNames::ROAD, "cell_road"},
                                           std::pair{LevelTemplateNames::BORDER, "cell_border"}}) {
            GameObject* cell = scene.Instantiate(*Templates::Find(name));
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->GetComponent<SpriteRenderer>()->sprite, std::string(sprite) + suffix) << level;
        }
    }
}

TEST(LevelBuilderContent, BuildsALevelFromTheGameTemplates) {
    RegisterLevelTemplates();
    RegisterLevelTemplates();  // twice is harmless
    RegisterEnemyTemplates();
    RegisterTowerTemplates();
    Scene scene;
    scene.Module<GameSession>().selectedLevel = 1;  // the meadow: the plain sprite names
    // Find returns a pointer that is used unchecked, so the templates must be registered by now.
    GameObject* object = scene.Instantiate(*Templates::Find(LevelTemplateNames::LEVEL_BUILDER));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->name(), LevelTemplateNames::LEVEL_BUILDER_OBJECT);
    auto* builder = object->GetComponent<LevelBuilder2d>();
    ASSERT_NE(builder, nullptr);
    RecordingBuilderDelegate delegate;
    builder->Delegate = &delegate;

    LevelData level(5, 3);
    // The route runs along this row from the start in column 0 to the end in column 4; path1
    // leaves out the start's own cell.
    level.field[1] = {{10, 1, 1, 1, 20}};
    level.field[0] = {{2, 3, 0, 0, 0}};
    level.path1 = {{1, 1}, {1, 2}, {1, 3}, {1, 4}};
    level.towers = {{{2, 2}, TowerTypes::Laser}};
    LevelObjectsGrid cells = builder->BuildLevel(level);

    // Gives an empty text for a missing object or one without a sprite, so a wrong cell fails the
    // comparison instead of crashing the test.
    auto sprite = [](GameObject* o) -> std::string {
        return o && o->GetComponent<SpriteRenderer>() ? o->GetComponent<SpriteRenderer>()->sprite : "";
    };
    EXPECT_EQ(sprite(cells[0][0].Get()), "cell_ground");
    EXPECT_EQ(sprite(cells[0][1].Get()), "cell_border");
    EXPECT_EQ(sprite(cells[1][2].Get()), "cell_road");
    EXPECT_FALSE(cells[0][2]);

    auto* spawner = cells[1][0]->GetComponent<EnemySpawner>();
    ASSERT_NE(spawner, nullptr);
    EXPECT_TRUE(spawner->HasMovePointsKeeper());
    EXPECT_FLOAT_EQ(cells[1][0]->transform().rotation(), 90.0f) << "the first move point is to the right";
    EXPECT_NE(cells[1][4]->GetComponent<EndPoint>(), nullptr);
    // The last move, from (1, 3) to (1, 4), goes right, so the end faces back to the left.
    EXPECT_FLOAT_EQ(cells[1][4]->transform().rotation(), 270.0f);
    ASSERT_EQ(delegate.towers.size(), 1u);
    EXPECT_EQ(delegate.towers[0]->GetTowerType(), TowerTypes::Laser);
    EXPECT_EQ(delegate.events.back(), "finished");
}

}  // namespace
}  // namespace pellora
