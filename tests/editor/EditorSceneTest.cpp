#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameOptions.h"
#include "content/GameScene.h"
#include "content/editor/EditorScene.h"
#include "content/ui/GameHud.h"
#include "editor/EditorController.h"
#include "editor/EditorNames.h"
#include "editor/EditorObjectButton.h"
#include "editor/EditorObjectsMenu.h"
#include "enemies/EnemySpawner.h"
#include "enemies/WavesBuilder.h"
#include "game/GameController.h"
#include "grid/EditorGrid.h"
#include "level/LevelJson.h"
#include "level/LevelReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/headless/InputDriver.h"
#include "platform/math/Rect.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/services/TestServices.h"
#include "platform/storage/Resources.h"
#include "platform/storage/TemporaryFolder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/TestFiles.h"
#include "towers/TowerController.h"
#include "ui/GameButton.h"
#include "ui/NoticeLine.h"
#include "ui/SpecialAbilitiesController.h"
#include "ui/TutorialCanvasController.h"
#include "ui/UiText.h"
#include "vocabulary/Constants.h"
#include "vocabulary/EnumNames.h"
#include "vocabulary/GameData.h"
#include "vocabulary/GameSession.h"

namespace pellora {
namespace {

namespace fs = std::filesystem;

// Scene 2 as the developer meets it, without a window, in a throw-away data folder. Blank levels
// are 15 x 11, so cell (row, column) is centred at world (column - 7, 5 - row).
class EditorSceneTest : public ::testing::Test {
public:
    // The input driver and the runner were built on the scene, so both go before it. The options
    // live outside the fixture and are put back to their defaults, or a level number or save path
    // from one test would still be set after it.
    ~EditorSceneTest() override {
        input.reset();
        runner.reset();
        scene.reset();
        SetEditorSceneOptions({});
    }

    // Options and scene registration come before the load, since the editor is built from them
    // while the scene loads. A failed ASSERT in here returns from Open alone, not from the test
    // that called it.
    void Open(EditorSceneOptions options = {}) {
        SetEditorSceneOptions(options);
        RegisterEditorScene();
        scene = std::make_unique<Scene>();
        runner = std::make_unique<HeadlessRunner>(*scene);
        input = std::make_unique<InputDriver>(*scene, *runner);
        // Set before the load so that the first layout already works with this window size.
        scene->Module<Screen>().SetResolution(screen.x, screen.y);
        scene->LoadSceneNow(EDITOR_SCENE_INDEX);
        runner->Frames(2);
        ASSERT_NE(Editor(), nullptr);
    }

    // Looked up again on each call, so no pointer to a controller of an earlier scene is kept.
    // Record() dereferences the result unchecked and therefore needs a successful Open.
    EditorController* Editor() const { return scene->FindObjectOfType<EditorController>(); }
    const LevelData& Record() const { return Editor()->GetLevelData(); }

    // A cell keeps its row in x and its column in y, so the two swap on the way to world space:
    // cell (5, 3) gives x = 3 - 7 = -4 and y = 5 - 5 = 0. The constants fit 15 x 11 levels; tests
    // with a 9 x 7 level compute their own points.
    static Vec3 CellCentre(Vec2Int cell) {
        return {static_cast<float>(cell.y) - 7.0f, 5.0f - static_cast<float>(cell.x), 0.0f};
    }
    // A click as the grid reports it, then a frame so destroyed objects are gone.
    void Click(Vec2Int cell) {
        // Goes straight to the controller, so neither the camera nor a button lying in front of
        // the cell plays a part. The tests that use ClickWorld or touches cover that longer way.
        Editor()->GridClicked(CellCentre(cell), CellCentre(cell), cell, BlockType::None);
        runner->Frames(1);
    }
    void Key(const std::string& name) {
        input->PressKey(name);
        runner->Frames(1);
    }
    // Shift goes down before the key and up after it, so the key is pressed while shift is held
    // and the next plain Key call is not shifted.
    void ShiftKey(const std::string& name) {
        input->KeyDown("LeftShift");
        input->PressKey(name);
        input->KeyUp("LeftShift");
        runner->Frames(1);
    }

    // Row first, then column, the same order as in the cell.
    int32_t Code(Vec2Int cell) const { return Record().Get(cell.x, cell.y); }
    // Null means that nothing is drawn on the cell. A free cell's plot does not count here; that
    // is found with PlotOn. The cell has to lie inside the level, as the indices go in unchecked.
    GameObject* CellObject(Vec2Int cell) const {
        return Editor()->GetGameObjectsGrid()[static_cast<size_t>(cell.x)][static_cast<size_t>(cell.y)].Get();
    }
    int LiveTowers() const { return static_cast<int>(scene->FindObjectsOfType<TowerController>().size()); }
    // Counts by object name and leaves out markers already on their way to destruction, so the
    // number is right even before they have left the scene's list.
    int LiveMarkers() const {
        int count = 0;
        for (const auto& o : scene->objects())
            if (o->name() == EditorSceneNames::PATH_MARKER_OBJECT && !o->IsDestroying()) ++count;
        return count;
    }

    // Where a save goes when the options name no saveFile.
    fs::path SavedFile() const { return services.DataFolder() / "Resources" / "Levels" / "new.json"; }
    // Parses with the reader the game uses, so a file that the editor writes but the game could
    // not load fails the test.
    LevelData ReadSaved() const {
        return LevelReader::ReadLevelText(testfiles::Slurp(SavedFile()), SavedFile().string());
    }

    Vec2Int screen{Screen::DEFAULT_WIDTH, Screen::DEFAULT_HEIGHT};  // the window, set before Open
    // Services and log are declared before the scene, so they are built ahead of it and outlive
    // it.
    TestServices services;
    LogCapture log;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<HeadlessRunner> runner;
    std::unique_ptr<InputDriver> input;
};

// A level folder of its own, for levels the shipped assets do not have; the assets root comes back
// afterwards.
class EditorOwnLevelsTest : public EditorSceneTest {
public:
    // The old root is taken in the initialiser list, before the body replaces it. From then on
    // level files are looked up in the temporary folder, so the shipped levels are out of reach in
    // these tests.
    EditorOwnLevelsTest() : _savedRoot(Resources::Root()) {
        fs::create_directories(_levels.Path() / "Levels");
        Resources::SetRoot(_levels.Path());
    }
    // A derived destructor runs before its members and its base are destroyed, so the root points
    // away from the temporary folder before that folder object goes.
    ~EditorOwnLevelsTest() override { Resources::SetRoot(_savedRoot); }

    // Call it before Open, which is when the level file is read.
    void WriteLevel(int number, const std::string& text) {
        testfiles::Spit(_levels.Path() / "Levels" / (std::to_string(number) + ".json"), text);
    }

private:
    fs::path _savedRoot;
    // Members are initialised before the constructor body runs, so its path can already be used
    // there.
    TemporaryFolder _levels{"pellora-editor-levels"};
};

// --- opening ---------------------------------------------------------------------------------------

TEST_F(EditorSceneTest, BlankLevelSavesAFileTheReaderReadsBackEqual) {
    Open();
    const LevelData& record = Record();
    ASSERT_EQ(record.Height(), 11);
    ASSERT_EQ(record.Width(), 15);
    EXPECT_EQ(record, LevelData(15, 11));  // every cell 0, no paths, decorations or towers
    EXPECT_EQ(Editor()->GetBuildMode(), EditorController::MODE_NONE);
    // The outline stays up for good and every cell has the grid's delegate: the controller.
    ASSERT_NE(Editor()->GetGrid(), nullptr);
    EXPECT_EQ(Editor()->GetGrid()->GetDelegate(), Editor());
    ASSERT_NE(Editor()->GetGrid()->GetLineRenderer(), nullptr);
    // Long enough for an outline that is switched off after a short delay to be found missing.
    runner->Seconds(2.0);
    EXPECT_TRUE(Editor()->GetGrid()->GetLineRenderer()->enabled());

    ShiftKey("S");
    ASSERT_TRUE(fs::exists(SavedFile()));
    EXPECT_EQ(ReadSaved(), LevelData(15, 11));
    // Equal records would still allow a different text, so this also pins the exact output: the
    // file holds what LevelDataToJsonText gives and nothing more.
    EXPECT_EQ(testfiles::Slurp(SavedFile()), LevelDataToJsonText(LevelData(15, 11)));
    EXPECT_TRUE(log.Contains("Editor: level saved to " + SavedFile().string()));
}

TEST_F(EditorSceneTest, OpeningALevelShowsItsStandingTowersAtLevelOne) {
    // Level 11 starts with two towers on the field.
    Open({.level = 11});
    const LevelData file = LevelReader::GetLevelData(11);
    EXPECT_EQ(Record(), file);
    ASSERT_EQ(file.towers.size(), 2u);
    ASSERT_EQ(file.Width(), 9);
    ASSERT_EQ(file.Height(), 9);
    ASSERT_EQ(Editor()->GetTowerObjects().size(), file.towers.size());
    for (size_t k = 0; k < file.towers.size(); ++k) {
        GameObject* tower = Editor()->GetTowerObjects()[k].Get();
        ASSERT_NE(tower, nullptr);
        EXPECT_EQ(tower->GetComponent<TowerController>()->GetLevel(), 1);
        const Vec3 at = tower->transform().position();
        // A 9 x 9 field: cell (row, column) is centred at world (column - 4, 4 - row).
        EXPECT_FLOAT_EQ(at.x, static_cast<float>(file.towers[k].position.y) - 4.0f);
        EXPECT_FLOAT_EQ(at.y, 4.0f - static_cast<float>(file.towers[k].position.x));
    }
    // Every drawn cell has its object; free ground (code 0) has none, as the builder makes it.
    for (int32_t r = 0; r < file.Height(); ++r)
        for (int32_t c = 0; c < file.Width(); ++c)
            EXPECT_EQ(CellObject({r, c}) != nullptr, file.Get(r, c) != 0) << r << "," << c;
}

TEST_F(EditorOwnLevelsTest, ALevelThatCannotBeReadOpensBlankWithAnError) {
    // Three ways to fail: level 5 has rows of two cells and one cell, level 6 is no JSON, and
    // level 777 has no file in this folder.
    WriteLevel(5, R"({"field":[{"cells":[1,1]},{"cells":[1]}],"path1":[],"path2":[],"path3":[],)"
                  R"("path4":[],"objects":[],"towers":[]})");
    WriteLevel(6, "{ not json");
    for (int level : {5, 6, 777}) {
        SCOPED_TRACE(level);
        log.Clear();
        // A size other than the default 15 x 11 shows that the fallback honours blankSize instead
        // of using its own.
        Open({.level = level, .blankSize = {9, 7}});
        EXPECT_TRUE(log.ContainsPrefix("Editor: level " + std::to_string(level) + " cannot be opened"));
        EXPECT_EQ(Record(), LevelData(9, 7));
        // The blank level works like any other.
        Editor()->ChooseObjectType(BlockType::Road);
        // CellCentre does not fit a 9 x 7 level, so empty points are passed. The cell index alone
        // decides which entry of the record changes.
        Editor()->GridClicked({}, {}, {3, 4}, BlockType::None);
        EXPECT_EQ(Record().Get(3, 4), 1);
    }
}

TEST_F(EditorSceneTest, ABlankSizeWithoutCellsFallsBackToTheDefault) {
    Open({.blankSize = {0, -3}});
    EXPECT_TRUE(log.ContainsPrefix("Editor: blank level size"));
    EXPECT_EQ(Record(), LevelData(15, 11));
}

// --- codes and keys ---------------------------------------------------------------------------------

TEST_F(EditorSceneTest, DigitKeysStepThroughTheirFamily) {
    struct Case {
        std::vector<std::string> keys;
        std::vector<int32_t> selected;  // the code after each key
    };
    // Repeating a digit steps through the levels of its family and wraps after the third, so 1
    // four times ends at 211 again. Changing the digit starts the other family at its first code:
    // after 3, 4, 4 the next 3 gives 231, not 232.
    const std::vector<Case> cases = {
        {{"1", "1", "1", "1"}, {211, 212, 213, 211}},
        {{"1", "1", "1", "2"}, {211, 212, 213, 221}},
        {{"3", "4", "4", "3"}, {231, 241, 242, 231}},
        {{"5", "5", "5", "5"}, {251, 252, 253, 251}},
    };
    for (const Case& c : cases) {
        // Each case needs a fresh editor, because the selection carries over. The first case ends
        // on 211, and from there the next press of 1 would give 212 where the second case expects
        // 211.
        Open();
        for (size_t i = 0; i < c.keys.size(); ++i) {
            Key(c.keys[i]);
            EXPECT_EQ(static_cast<int32_t>(Editor()->GetCurrentBlockType()), c.selected[i])
                << "key " << i << " of " << ::testing::PrintToString(c.keys);
            EXPECT_TRUE(log.Contains("Selected " + NameOrNumber(Editor()->GetCurrentBlockType())));
        }
        EXPECT_EQ(Editor()->GetBuildMode(), EditorController::MODE_OBJECT);
    }
}

TEST_F(EditorSceneTest, AClickBeforeAnyChoiceOnlyLogsWrong) {
    Open();
    // The build mode is still MODE_NONE here, so the click has neither a code to place nor a path
    // to extend.
    Click({2, 2});
    EXPECT_TRUE(log.Contains("Wrong"));
    EXPECT_EQ(Record(), LevelData(15, 11));
    EXPECT_EQ(LiveTowers(), 0);
    EXPECT_EQ(LiveMarkers(), 0);
}

TEST_F(EditorSceneTest, EndPointOverRoadReplacesTheObjectAndTheCode) {
    Open();
    Editor()->ChooseObjectType(BlockType::Road);
    Click({5, 3});
    ASSERT_EQ(Code({5, 3}), 1);
    GameObject* road = CellObject({5, 3});
    ASSERT_NE(road, nullptr);
    // A Ref turns empty once its object is destroyed, which the check below depends on. A raw
    // pointer would keep its old value and could not tell.
    Ref<GameObject> oldRoad = road;

    Editor()->ChooseObjectType(BlockType::EndPoint);
    Click({5, 3});
    EXPECT_EQ(Code({5, 3}), 20);
    EXPECT_FALSE(oldRoad);  // destroyed, not left under the new one
    ASSERT_NE(CellObject({5, 3}), nullptr);
    EXPECT_NE(CellObject({5, 3}), oldRoad.Get());
    // The neighbours are untouched.
    EXPECT_EQ(Code({5, 2}), 0);
    EXPECT_EQ(Code({5, 4}), 0);
}

TEST_F(EditorSceneTest, SpaceClearsCellsAndLeavesThemEmpty) {
    Open();
    Editor()->ChooseObjectType(BlockType::PlaceToBuild);
    Click({1, 1});
    ASSERT_NE(CellObject({1, 1}), nullptr);
    // Space does not clear a cell by itself. It selects code 0 in object mode, and the next click
    // then places that code like any other.
    Key("Space");
    EXPECT_EQ(Editor()->GetCurrentBlockType(), BlockType::None);
    EXPECT_EQ(Editor()->GetBuildMode(), EditorController::MODE_OBJECT);
    Click({1, 1});
    EXPECT_EQ(Code({1, 1}), 0);
    EXPECT_EQ(CellObject({1, 1}), nullptr);
}

// --- towers -----------------------------------------------------------------------------------------

TEST_F(EditorSceneTest, TowersAreShownAtTheirLevelAndRecordedByKind) {
    Open();
    Key("2");
    Key("2");  // 222: a rocket tower at level 2
    Click({3, 3});
    ASSERT_EQ(Editor()->GetTowerObjects().size(), 1u);
    TowerController* tower = Editor()->GetTowerObjects()[0]->GetComponent<TowerController>();
    EXPECT_EQ(tower->GetLevel(), 2);
    ASSERT_EQ(Record().towers.size(), 1u);
    // A recorded tower is compared by cell and kind alone; the level 2 shown in the scene is not
    // part of it. This agrees with level 12, whose tower is shown at level 1 when it is read from
    // its file.
    EXPECT_EQ(Record().towers[0], (TowerObject{{3, 3}, TowerTypes::Rocket}));
    // The cell itself keeps its code: a tower is no cell code in the file.
    EXPECT_EQ(Code({3, 3}), 0);
}

TEST_F(EditorSceneTest, RemovingTheLastTowerTwiceLeavesNoneAndSavesAnEmptyList) {
    Open();
    Key("1");
    Click({2, 2});
    // A second kind, so that the type left in the record tells which of the two towers was
    // removed.
    Key("4");
    Click({2, 4});
    ASSERT_EQ(LiveTowers(), 2);
    ASSERT_EQ(Record().towers.size(), 2u);

    Key("W");
    EXPECT_EQ(LiveTowers(), 1);
    ASSERT_EQ(Record().towers.size(), 1u);
    EXPECT_EQ(Record().towers[0].type, TowerTypes::Simple);  // the last one went first
    Key("W");
    EXPECT_EQ(LiveTowers(), 0);
    EXPECT_TRUE(Record().towers.empty());
    Key("W");  // nothing left: nothing happens
    EXPECT_TRUE(Editor()->GetTowerObjects().empty());

    ShiftKey("S");
    EXPECT_TRUE(ReadSaved().towers.empty());
}

TEST_F(EditorSceneTest, ShiftWRemovesEveryTowerAtOnce) {
    Open({.level = 11});
    Key("3");
    Click({0, 0});
    ASSERT_EQ(LiveTowers(), 3);
    ShiftKey("W");
    EXPECT_EQ(LiveTowers(), 0);
    EXPECT_TRUE(Record().towers.empty());
    EXPECT_TRUE(Editor()->GetTowerObjects().empty());
}

TEST_F(EditorSceneTest, TheFifthFamilyAddsNothing) {
    Open();
    // Three presses pass through 251, 252 and 253, and a click tries each of them.
    for (const char* key : {"5", "5", "5"}) {
        Key(key);
        Click({4, 4});
    }
    EXPECT_EQ(LiveTowers(), 0);
    EXPECT_TRUE(Editor()->GetTowerObjects().empty());
    EXPECT_TRUE(Record().towers.empty());
    EXPECT_EQ(Record(), LevelData(15, 11));
}

// --- paths ------------------------------------------------------------------------------------------

TEST_F(EditorSceneTest, PathModeWithoutANumberPlacesAMarkerAndAppendsNothing) {
    Open();
    // Zero stands for none of the four paths, yet it still switches to path mode. The click
    // therefore leaves a marker on the field while the record stays blank.
    Editor()->PathButtonClicked(0);
    EXPECT_EQ(Editor()->GetBuildMode(), EditorController::MODE_PATH);
    Click({6, 6});
    EXPECT_EQ(LiveMarkers(), 1);
    EXPECT_EQ(Record(), LevelData(15, 11));
}

TEST_F(EditorSceneTest, PathKeysDrawPathsAndMarkersLastUntilTheModeChanges) {
    Open();
    Key("X");
    EXPECT_EQ(Editor()->GetPathNumber(), 2);
    Click({5, 0});
    Click({5, 1});
    Click({4, 1});
    EXPECT_EQ(Record().path2, (std::vector<Vec2Int>{{5, 0}, {5, 1}, {4, 1}}));
    EXPECT_TRUE(Record().path1.empty());
    EXPECT_EQ(LiveMarkers(), 3);
    // The marker sits on the cell that was clicked.
    const Vec3 marker = Editor()->GetTemporaryObjects()[2]->transform().position();
    EXPECT_FLOAT_EQ(marker.x, CellCentre({4, 1}).x);
    EXPECT_FLOAT_EQ(marker.y, CellCentre({4, 1}).y);

    // Again in path mode: the path starts over, the markers stay.
    Key("X");
    EXPECT_TRUE(Record().path2.empty());
    EXPECT_EQ(LiveMarkers(), 3);
    Click({0, 0});
    EXPECT_EQ(Record().path2, (std::vector<Vec2Int>{{0, 0}}));

    // Another path keeps mode 2 and so the markers; choosing a code ends path mode and clears them.
    Key("V");
    EXPECT_EQ(Editor()->GetPathNumber(), 4);
    // Three markers from the first drawing and one from the click on (0, 0). Starting path 2 over
    // emptied its cells but not its markers.
    EXPECT_EQ(LiveMarkers(), 4);
    Key("1");
    EXPECT_EQ(LiveMarkers(), 0);
    EXPECT_TRUE(Editor()->GetTemporaryObjects().empty());
    // The markers are just a drawing aid: clearing them leaves the recorded path as it was.
    EXPECT_EQ(Record().path2, (std::vector<Vec2Int>{{0, 0}}));

    ShiftKey("S");
    EXPECT_EQ(ReadSaved(), Record());
}

// --- decorations ------------------------------------------------------------------------------------

TEST_F(EditorOwnLevelsTest, QRemovesTheLastDecorationAndShiftQAllOfThem) {
    WriteLevel(7, R"({"field":[{"cells":[0,1,0]},{"cells":[10,1,20]},{"cells":[0,0,0]}],)"
                  R"("path1":[{"m_X":1,"m_Y":0},{"m_X":1,"m_Y":1},{"m_X":1,"m_Y":2}],"path2":[],"path3":[],)"
                  R"("path4":[],"objects":[{"position":{"x":0.5,"y":1.0},"type":4},)"
                  R"({"position":{"x":-1.0,"y":0.0},"type":5},{"position":{"x":2.0,"y":2.0},"type":6}],)"
                  R"("towers":[]})");
    Open({.level = 7});
    ASSERT_EQ(Record().objects.size(), 3u);
    Key("Q");
    ASSERT_EQ(Record().objects.size(), 2u);
    // The types in the file are 4, 5 and 6 in that order, so a 5 at the back means that the 6 was
    // taken.
    EXPECT_EQ(Record().objects.back().type, 5);
    ShiftKey("Q");
    EXPECT_TRUE(Record().objects.empty());
    Key("Q");  // nothing left
    EXPECT_TRUE(Record().objects.empty());
    // The rest of the level is as it was read.
    EXPECT_EQ(Record().path1.size(), 3u);
    // Row 1 was written as 10, 1, 20, so column 2 still holds the end point.
    EXPECT_EQ(Record().Get(1, 2), 20);
}

// --- saving -----------------------------------------------------------------------------------------

TEST_F(EditorSceneTest, SaveReplacesTheLastFile) {
    Open();
    Editor()->ChooseObjectType(BlockType::Road);
    Click({0, 0});
    ShiftKey("S");
    ASSERT_EQ(ReadSaved().Get(0, 0), 1);
    // Saving leaves the chosen code alone, so this click places road as well.
    Click({0, 1});
    ASSERT_TRUE(Editor()->Save());
    EXPECT_EQ(ReadSaved(), Record());
    EXPECT_EQ(ReadSaved().Get(0, 1), 1);
}

TEST_F(EditorSceneTest, SWithoutShiftDoesNotSave) {
    Open();
    // The data folder is new for each test, so a file found here could have come from this key
    // press alone.
    Key("S");
    EXPECT_FALSE(fs::exists(SavedFile()));
}

TEST_F(EditorSceneTest, ASaveThatCannotBeWrittenSaysSoAndChangesNothing) {
    Open();
    // The folder the file goes into is a plain file: nothing can be created below it.
    testfiles::Spit(services.DataFolder() / "Resources", "not a folder");
    // Drops the messages from opening, so the checks below see what Save itself logged.
    log.Clear();
    EXPECT_FALSE(Editor()->Save());
    EXPECT_TRUE(log.ContainsPrefix("Editor: the level cannot be saved: "));
    EXPECT_FALSE(log.ContainsPrefix("Editor: level saved to"));
    EXPECT_EQ(testfiles::Slurp(services.DataFolder() / "Resources"), "not a folder");
}

TEST_F(EditorSceneTest, ASaveOverSomethingThatIsNoFileLeavesItAlone) {
    Open();
    // new.json is a folder with something in it: the write must fail, not remove it.
    fs::create_directories(SavedFile());
    testfiles::Spit(SavedFile() / "keep.txt", "kept");
    ShiftKey("S");
    EXPECT_TRUE(log.ContainsPrefix("Editor: the level cannot be saved: "));
    EXPECT_TRUE(fs::is_directory(SavedFile()));
    // A writer that removes the target first and only then writes would lose this file.
    EXPECT_EQ(testfiles::Slurp(SavedFile() / "keep.txt"), "kept");
}

TEST(EditorCaption, NamesCodesAsADesignerWould) {
    TestServices services;
    // Captions follow the game's tower names and not the enum's: TowerBig3 is shown as Rocket 3
    // and TowerFrost2 as Laser 2, with the level as the digit. TowerSniper1 has no such name and
    // falls back to its number, 251.
    struct Case {
        BlockType code;
        const char* caption;
    };
    for (const Case& c :
         std::vector<Case>{{BlockType::None, "Plot"},
                           {BlockType::Road, "Road"},
                           {BlockType::PlaceToBuild, "Ground"},
                           {BlockType::StartPoint1, "Start 1"},
                           {BlockType::StartPoint4, "Start 4"},
                           {BlockType::EndPoint, "End"},
                           {BlockType::TowerSimple1, "Simple 1"},
                           {BlockType::TowerBig3, "Rocket 3"},
                           {BlockType::TowerFrost2, "Laser 2"},
                           {BlockType::TowerLightning1, "Upgrade 1"},
                           {BlockType::TowerSniper1, "251"}})  // a kind the game does not have
        EXPECT_EQ(EditorCaption(c.code), c.caption) << static_cast<int>(c.code);
}

// --- the scene as a person uses it -----------------------------------------------------------------

TEST_F(EditorSceneTest, ButtonsAndClicksOnTheFieldEditTheLevel) {
    Open();
    // Every code button is labelled with the designer's name of its code.
    auto* menu = scene->FindObjectOfType<EditorObjectsMenu>();
    ASSERT_NE(menu, nullptr);
    // The two lists have to stay in step, one button for each code on offer.
    ASSERT_EQ(menu->GetButtons().size(), menu->GetButtonTypes().size());
    for (const Ref<EditorObjectButton>& button : menu->GetButtons()) {
        Text* caption = button->gameObject().GetComponentInChildren<Text>();
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->text, EditorCaption(button->GetBlockType()));
    }

    // The pointer lands on the cell under it: the editor's grid has no finger offset.
    ASSERT_NE(Editor()->GetGrid(), nullptr);
    EXPECT_EQ(Editor()->GetGrid()->GetFingerOffset(), Vec3(0.0f, 0.0f, 0.0f));
    ASSERT_TRUE(input->ClickObject("EditorObjectButton_Road")) << input->lastError();
    EXPECT_EQ(Editor()->GetCurrentBlockType(), BlockType::Road);
    // Cells in every corner of the level are in view and clickable.
    for (Vec2Int cell : {Vec2Int{0, 0}, Vec2Int{0, 14}, Vec2Int{10, 0}, Vec2Int{10, 14}, Vec2Int{5, 7}}) {
        // This goes through the camera and the pointer, unlike Click, so a corner that lies
        // outside the view or under a button would fail here.
        ASSERT_TRUE(input->ClickWorld(CellCentre(cell))) << input->lastError();
        EXPECT_EQ(Code(cell), 1) << ToString(cell);
    }

    ASSERT_TRUE(input->ClickObject(EditorSceneNames::PathButton(3))) << input->lastError();
    EXPECT_EQ(Editor()->GetBuildMode(), EditorController::MODE_PATH);
    EXPECT_EQ(Editor()->GetPathNumber(), 3);
    // The cell already holds road. In path mode the click adds it to path 3, since a path runs
    // over cells that are drawn separately.
    ASSERT_TRUE(input->ClickWorld(CellCentre({5, 7})));
    EXPECT_EQ(Record().path3, (std::vector<Vec2Int>{{5, 7}}));

    ASSERT_TRUE(input->ClickObject(EditorSceneNames::SAVE_BUTTON)) << input->lastError();
    EXPECT_EQ(ReadSaved(), Record());
    // A click on a button is no click on the cell behind it.
    EXPECT_EQ(Record().path3.size(), 1u);
}

TEST_F(EditorSceneTest, AFingerClicksTheCellUnderIt) {
    Open();
    ASSERT_TRUE(input->ClickObject("EditorObjectButton_Road")) << input->lastError();
    const std::optional<Vec2> at = input->WorldToScreen(CellCentre({3, 4}));
    ASSERT_TRUE(at.has_value());
    input->script().TouchBegin(0, *at);
    // A frame between touch and release lets the scene see the finger down before it goes up.
    input->Frames(1);
    input->script().TouchEnd(0, *at);
    input->Frames(1);
    EXPECT_EQ(Code({3, 4}), 1);
    // Cell (1, 4) is two rows above the touched one, where the road would land if the grid shifted
    // the point away from the finger.
    EXPECT_NE(Code({1, 4}), 1) << "nothing two cells above the finger";
}

}  // namespace
}  // namespace pellora

// --- a blank level of any size, the status line, the notice and playing the level ---------------------

namespace pellora {
namespace {

TEST_F(EditorSceneTest, ABlankLevelOfTheAskedSizeShowsPlotsAndTheStatusSaysWhatAClickDoes) {
    // The size is width first, while cells are row first: 9 columns and 7 rows, so rows run from 0
    // to 6 and columns from 0 to 8.
    Open({.blankSize = {9, 7}});
    EditorController& editor = *Editor();
    ASSERT_EQ(editor.GetOpenedLevelSize(), Vec2Int(9, 7));
    int plots = 0;
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 9; ++c) plots += editor.PlotOn({r, c}) != nullptr;
    EXPECT_EQ(plots, 9 * 7) << "a blank level is all free cells, shown as the game's plots";
    Text* status = scene->Find(EditorSceneNames::STATUS_TEXT)->GetComponent<Text>();
    EXPECT_EQ(status->text, "Choose a code on a button, or a path");

    // A 9 x 7 level has its centre cell (3, 4) at the origin.
    auto click = [&](Vec2Int cell) {
        // Half of the cells beside the middle one: (9 - 1) / 2 = 4 columns and (7 - 1) / 2 = 3
        // rows. Cell (0, 0) is thus centred at (-4, 3).
        const Vec3 at{static_cast<float>(cell.y) - 4.0f, 3.0f - static_cast<float>(cell.x), 0.0f};
        editor.GridClicked(at, at, cell, BlockType::None);
        runner->Frames(1);
    };
    editor.ChooseObjectType(BlockType::Road);
    // The status line is read after a frame because choosing a code by a direct call runs none.
    runner->Frames(1);
    EXPECT_EQ(status->text, "Placing: Road");
    click({3, 4});
    EXPECT_EQ(editor.PlotOn({3, 4}), nullptr) << "a road takes the plot's place";
    EXPECT_EQ(editor.GetGameObjectsGrid()[3][4].Get() != nullptr, true);
    Key("Space");
    click({3, 4});
    EXPECT_NE(editor.PlotOn({3, 4}), nullptr) << "a cleared cell is a plot again";
    EXPECT_EQ(editor.GetGameObjectsGrid()[3][4].Get(), nullptr) << "and nothing else stands there";

    Key("2");
    Key("2");
    // The second press of 2 moves from 221 to 222, and the line names both the kind and the level
    // of that code.
    EXPECT_EQ(status->text, "Placing: Rocket 2   tower level 2");
    Key("X");
    EXPECT_EQ(status->text, "Path 2: 0 cells");
    click({1, 1});
    click({1, 2});
    EXPECT_EQ(status->text, "Path 2: 2 cells");
}

// A straight road across a 9 x 7 level, drawn as a designer would: start, road, end and the path.
void DrawStraightRoad(EditorSceneTest& test, EditorController& editor, bool withPath = true) {
    auto click = [&](Vec2Int cell) {
        const Vec3 at{static_cast<float>(cell.y) - 4.0f, 3.0f - static_cast<float>(cell.x), 0.0f};
        editor.GridClicked(at, at, cell, BlockType::None);
    };
    editor.ChooseObjectType(BlockType::StartPoint1);
    click({3, 0});
    editor.ChooseObjectType(BlockType::Road);
    for (int c = 1; c < 8; ++c) click({3, c});
    editor.ChooseObjectType(BlockType::EndPoint);
    click({3, 8});
    if (withPath) {
        // From the road cell next to the start point, as the checker wants it.
        editor.PathButtonClicked(1);
        for (int c = 1; c < 9; ++c) click({3, c});
    }
    test.runner->Frames(1);
}

TEST_F(EditorSceneTest, TheOutFileRoundTripsIntoTheGameThroughTheLevelFileAndShiftP) {
    TemporaryFolder folder;
    const fs::path out = folder.Path() / "mine.json";
    Open({.blankSize = {9, 7}, .saveFile = out});
    DrawStraightRoad(*this, *Editor());
    ShiftKey("S");
    ASSERT_TRUE(fs::exists(out)) << "saved where --out said, not in the data folder";
    EXPECT_FALSE(fs::exists(SavedFile()));
    EXPECT_EQ(Editor()->GetLastNotice(), "Saved to " + out.string());
    NoticeLine* notice = NoticeLine::Find(*scene);
    ASSERT_NE(notice, nullptr) << "the notice is on screen";
    // The text on screen and the controller's own record of the last notice have to agree.
    EXPECT_EQ(notice->Message(), Editor()->GetLastNotice());
    EXPECT_NE(notice->ShownText(), "");

    // The game's option takes the file as it is.
    const std::vector<std::string> args = {"--level-file", out.string()};
    const GameOptions options = ParseGameOptions(args);
    ASSERT_TRUE(options.levelFile.has_value());

    // Shift+P saves again and plays it in the game scene, with the waves of level 1.
    RegisterGameScene();
    ShiftKey("P");
    runner->Frames(2);
    GameController* game = scene->FindObjectOfType<GameController>();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(scene->Module<GameSession>().selectedLevel, 1);
    EXPECT_EQ(scene->Module<GameSession>().levelFile, out);
    EXPECT_EQ(game->GetLevelSize(), Vec2Int(9, 7));
    // Path 1 alone was drawn, and the three empty paths get no spawner.
    ASSERT_EQ(game->GetEnemySpawners().size(), 1u);
    EXPECT_EQ(game->GetMaxWave(), WavesBuilder(1).GetWavesCount());

    // Won, a trial of a file earns nothing on level 1 itself: every wave on cue until the last.
    for (int guard = 0; guard < 100 && !game->IsLevelOver(); ++guard) {
        // Remembered before the wave is ended, so the wait below can tell that the next one has
        // begun. The guard of 100 rounds stops the loop if the level does not come to an end.
        const int32_t wave = game->GetCurrentWave();
        game->WaveEnded();
        ASSERT_TRUE(runner->Until([&] { return game->IsLevelOver() || game->GetCurrentWave() > wave; }, 600));
    }
    ASSERT_TRUE(game->IsLevelOver());
    EXPECT_GT(game->GetLives(), 0) << "the level was won";
    // The session still says level 1, because its waves are used, so a win could easily be
    // credited to that level. Both entries must stay at 0 when the level came from a file.
    EXPECT_EQ(GameData::GetData(DataKey::LevelFinished), 0);
    EXPECT_EQ(GameData::GetData(DataKey::LevelStars, 1), 0);
}

// What the checker refuses is not played: the level is saved, the editor stays and says why, and
// every problem is in the log.
TEST_F(EditorSceneTest, ShiftPRefusesALevelTheCheckerRefusesAndStays) {
    struct Case {
        const char* name;
        bool road;  // the straight road with its start and end, but no path
        const char* says;
    };
    for (const Case& c : {Case{"blank", false, "no end point"}, Case{"no route", true, "has no route"}}) {
        SCOPED_TRACE(c.name);
        TemporaryFolder folder;
        const fs::path out = folder.Path() / "mine.json";
        Open({.blankSize = {9, 7}, .saveFile = out});
        if (c.road) DrawStraightRoad(*this, *Editor(), false);
        RegisterGameScene();
        LogCapture log;
        ShiftKey("P");
        runner->Frames(2);
        EXPECT_TRUE(fs::exists(out)) << "saved all the same";
        EXPECT_EQ(scene->activeSceneIndex(), EDITOR_SCENE_INDEX);
        EXPECT_EQ(scene->FindObjectOfType<GameController>(), nullptr);
        const std::string notice = Editor()->GetLastNotice();
        EXPECT_EQ(notice.rfind("mine.json cannot be played: mine.json: ", 0), 0u) << notice;
        bool logged = false;
        for (const LogLine& line : log.Lines())
            logged = logged || line.text.find(c.says) != std::string::npos;
        EXPECT_TRUE(logged) << notice;
    }
}

// The play-test: the editor's level under its own name, with no tutorial, every tower kind and the
// lightning open, the saved notice gone in its time, the start arrow along the road in the editor
// and in play; its pause panel goes back to the editor with the level as it was saved.
TEST_F(EditorSceneTest, APlayTestPlaysTheLevelAsItsOwnAndGoesBackToTheEditor) {
    TemporaryFolder folder;
    struct Case {
        fs::path saveFile;
        const char* title;
    };
    for (const Case& c : {Case{folder.Path() / "meadow.json", "meadow"}, Case{{}, "Custom level"}}) {
        SCOPED_TRACE(c.title);
        Open({.blankSize = {9, 7}, .saveFile = c.saveFile});
        DrawStraightRoad(*this, *Editor());
        auto textOf = [&](std::string_view name, const char* child) {
            GameObject* o = scene->Find(name);
            if (o && child) o = UiText::FindInChildren(*o, child);
            return o ? o->GetComponent<Text>()->text : std::string("(none)");
        };
        auto arrowAngle = [&] {
            EnemySpawner* spawner = scene->FindObjectOfType<EnemySpawner>();
            return spawner ? spawner->transform().rotation() : -1.0f;
        };
        EXPECT_FLOAT_EQ(arrowAngle(), 90.0f) << "in the editor the arrow follows the road to the right";

        RegisterGameScene();
        ShiftKey("P");
        runner->Frames(2);
        GameController* game = scene->FindObjectOfType<GameController>();
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(textOf("LevelNumberText", nullptr), c.title);
        EXPECT_EQ(scene->FindObjectOfType<TutorialCanvasController>(), nullptr) << "no tutorial of level 1";
        for (int kind = 1; kind <= 4; ++kind)
            EXPECT_TRUE(scene->Find(GameHudNames::TowerButton(kind))->GetComponent<GameButton>()->IsEnabled())
                << kind;
        EXPECT_TRUE(scene->FindObjectOfType<SpecialAbilitiesController>()->IsMagicUnlocked());
        EXPECT_FLOAT_EQ(arrowAngle(), 90.0f) << "in play too";
        runner->Seconds(NoticeLine::SHOW_SECONDS + 0.5);
        ASSERT_NE(NoticeLine::Find(*scene), nullptr);
        EXPECT_EQ(NoticeLine::Find(*scene)->ShownText(), "") << "the saved notice goes in its time";

        input->PressKey("Escape");
        ASSERT_NE(scene->Find(GameHudNames::PAUSE_PANEL), nullptr);
        EXPECT_EQ(textOf(GameHudNames::PAUSE_MENU_BUTTON, "Caption"), "Back to editor");
        ASSERT_TRUE(input->ClickObject(GameHudNames::PAUSE_MENU_BUTTON));
        ASSERT_TRUE(runner->Until([&] { return scene->activeSceneIndex() == EDITOR_SCENE_INDEX; }, 300));
        runner->Frames(2);
        ASSERT_NE(Editor(), nullptr);
        EXPECT_EQ(Record().Width(), 9);
        EXPECT_EQ(Code({3, 4}), static_cast<int32_t>(BlockType::Road)) << "the level as it was saved";
        EXPECT_EQ(Code({3, 8}), static_cast<int32_t>(BlockType::EndPoint));
        EXPECT_EQ(Record().Path(1).size(), 8u);
        EXPECT_FALSE(scene->Module<GameSession>().playTest);
    }
}

TEST_F(EditorSceneTest, ASaveThatFailsSaysSoAndPlaysNothing) {
    TemporaryFolder folder;
    // A folder stands where the file should go, so the save is bound to fail.
    fs::create_directories(folder.Path() / "taken");
    Open({.blankSize = {9, 7}, .saveFile = folder.Path() / "taken"});
    // With the game scene registered, staying in the editor is down to the failed save and not to
    // a scene that could not be loaded.
    RegisterGameScene();
    ShiftKey("P");
    runner->Frames(1);
    // rfind with position 0 can match at the very start only, so a result of 0 means the notice
    // begins with this text. The reason after it is left open.
    EXPECT_EQ(Editor()->GetLastNotice().rfind("Not saved: ", 0), 0u) << Editor()->GetLastNotice();
    EXPECT_EQ(scene->activeSceneIndex(), EDITOR_SCENE_INDEX);
    EXPECT_TRUE(scene->Module<GameSession>().levelFile.empty());
}

// --- the layout --------------------------------------------------------------------------------------

// Every button, the help and the status line on the screen and apart, and the level clear of them
// and as wide as the room left; on a phone held upright the level spans the screen's width instead of
// squeezing between two columns. Turning the window lays it all out again.
TEST_F(EditorSceneTest, TheButtonsAndTheLevelShareTheScreenAtAnyShape) {
    struct Case {
        Vec2Int screen;
        float minLevelWidth;  // share of the screen's width the level takes at least
    };
    const auto rectOf = [&](GameObject* o) { return o->GetComponent<RectTransform>()->GetScreenRect(); };
    // The comparisons are strict, so parts that merely touch do not overlap: one ending at x = 10
    // and one starting there give 10 < 10, which is false.
    const auto overlap = [](const Rect& a, const Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    };
    // Gathers the screen rectangles of 27 parts, 20 code buttons, 4 path buttons and 3 others,
    // then tests them against the screen, against each other and against the level. It looks
    // everything up anew, so it can run again after the window has changed.
    const auto check = [&](const Case& c) {
        std::vector<std::pair<std::string, Rect>> parts;
        for (const auto& o : scene->objects())
            if (o->activeInHierarchy() && o->name().starts_with(EditorSceneNames::OBJECT_BUTTON_PREFIX))
                parts.emplace_back(o->name(), rectOf(o.get()));
        EXPECT_EQ(parts.size(), 20u);
        for (int n = 1; n <= 4; ++n)
            parts.emplace_back(EditorSceneNames::PathButton(n),
                               rectOf(scene->Find(EditorSceneNames::PathButton(n))));
        for (std::string_view name :
             {EditorSceneNames::SAVE_BUTTON, EditorSceneNames::HELP_TEXT, EditorSceneNames::STATUS_TEXT})
            parts.emplace_back(std::string(name), rectOf(scene->Find(name)));
        const Rect whole{0.0f, 0.0f, static_cast<float>(c.screen.x), static_cast<float>(c.screen.y)};
        for (const auto& [name, r] : parts)
            EXPECT_TRUE(r.width > 0.0f && r.x >= -0.5f && r.y >= -0.5f &&
                        r.x + r.width <= whole.width + 0.5f && r.y + r.height <= whole.height + 0.5f)
                << name << " off the screen: " << r;
        for (size_t i = 0; i < parts.size(); ++i)
            for (size_t j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE(overlap(parts[i].second, parts[j].second))
                    << parts[i].first << " on " << parts[j].first;

        const Camera* camera = Camera::main(*scene);
        // From the outer corner of the bottom left cell to that of the top right one. Half a cell
        // is added on each side of the centres, so the level spans (-7.5, -5.5) to (7.5, 5.5) in
        // world space.
        const Rect level =
            Rect::MinMax(camera->WorldToScreenPoint(CellCentre({10, 0}) - Vec3(0.5f, 0.5f, 0)).xy(),
                         camera->WorldToScreenPoint(CellCentre({0, 14}) + Vec3(0.5f, 0.5f, 0)).xy());
        EXPECT_TRUE(level.x >= 0.0f && level.y >= 0.0f && level.x + level.width <= whole.width &&
                    level.y + level.height <= whole.height)
            << "the level off the screen: " << level;
        for (const auto& [name, r] : parts)
            EXPECT_FALSE(overlap(r, level)) << name << " over the level " << level;
        // At 1280 x 720 the level has to be at least 0.55 * 1280 = 704 pixels wide, and on the
        // upright phone 0.9 * 390 = 351.
        EXPECT_GE(level.width, c.minLevelWidth * whole.width) << level;
    };
    const std::vector<Case> cases = {{{1280, 720}, 0.55f}, {{1920, 1080}, 0.55f}, {{390, 844}, 0.9f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y));
        // Same order as in the destructor. The new size goes into screen before Open, which reads
        // it when it sets the resolution.
        input.reset();
        runner.reset();
        scene.reset();
        screen = c.screen;
        Open();
        check(c);
    }
    // The phone turned to landscape and back.
    for (const Case& c : {Case{{844, 390}, 0.45f}, cases.back()}) {
        SCOPED_TRACE("turned to " + std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y));
        // The scene stays open this time, so what is tested is the new layout of existing objects.
        // The frames after it give them time to move.
        scene->Module<Screen>().SetResolution(c.screen.x, c.screen.y);
        runner->Frames(2);
        check(c);
    }
}

}  // namespace
}  // namespace pellora
