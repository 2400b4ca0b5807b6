// The game in a window, end to end on SDL's offscreen driver: the level loads, frames are drawn
// and can be saved, and a click from the window's event queue reaches the game's buttons.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <tuple>

#include "app/WindowGame.h"
#include "content/editor/EditorScene.h"
#include "content/menu/MenuScene.h"
#include "game/GameController.h"
#include "level/LevelJson.h"
#include "menu/SelectLevelController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/services/TestServices.h"
#include "platform/storage/FileIO.h"
#include "platform/storage/TemporaryFolder.h"
#include "platform/ui/RectTransform.h"
#include "support/BrokenLevelAssets.h"
#include "support/OffscreenVideo.h"
#include "ui/NoticeLine.h"
#include "vocabulary/GameData.h"
#include "vocabulary/GameSession.h"

namespace pellora {
namespace {

constexpr float STEP = 1.0f / 60.0f;

// Each test gets a fixture of its own, and with it a fresh data folder without progress. A test
// changes options first and then builds its WindowGame as a local, so the game is gone before the
// folder object is.
class WindowGameTest : public ::testing::Test {
protected:
    // The offscreen driver has to be chosen before a test opens its window. A fatal failure here
    // keeps the test body from running.
    void SetUp() override {
        ASSERT_TRUE(test::UseOffscreenVideo());
        options.level = 1;
        options.windowWidth = 640;
        options.windowHeight = 400;
        options.mute = true;
        options.seed = 5;
        options.dataDir = data.Path();
    }

    // Passes one whole step of time per call. The ASSERT leaves only this helper when the game
    // stops early; the calling test goes on with its next line.
    void Frames(WindowGame& game, int count) {
        for (int i = 0; i < count; ++i) ASSERT_TRUE(game.Frame(STEP));
    }

    // A press and release of the left button on a screen point (y up), through SDL's queue.
    static void ClickAt(Vec2 screen, int height) {
        // Both events are queued before a frame runs, so the caller must run frames afterwards for
        // the click to take effect.
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = static_cast<Sint32>(screen.x);
            // SDL counts y down from the top: in a window 400 high, a point at y 370 is sent as
            // 30.
            e.button.y = static_cast<Sint32>(static_cast<float>(height) - screen.y);
            ASSERT_EQ(SDL_PushEvent(&e), 1);
        }
    }

    TemporaryFolder data;
    GameOptions options;
};

TEST_F(WindowGameTest, PlaysTheLevelAndDrawsItsFrames) {
    options.level = 13;  // no tutorial overlay dimming the picture
    WindowGame game(options);
    Frames(game, 3);
    GameController* controller = game.scene().FindObjectOfType<GameController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(game.scene().Module<GameSession>().selectedLevel, 13);

    const std::filesystem::path png = data.Path() / "frame.png";
    // The request applies to the next frame drawn, so it has to come before the call that runs
    // that frame.
    game.renderer().SetCaptureNextFrame(png);
    Frames(game, 1);
    // Compared with an optional holding true, so an empty result fails just as a failed save does.
    ASSERT_EQ(game.renderer().lastCaptureSaved(), std::optional<bool>(true));
    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // A PNG may load in various pixel layouts. RGBA32 fixes the byte order to red, green, blue,
    // alpha on every platform, which the reads of p[0] to p[2] rely on.
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, 640);
    EXPECT_EQ(picture->h, 400);
    // A drawn field, HUD and all: many colours, and the background (the top-left pixel, beside
    // the HUD) nowhere near the whole picture.
    std::set<std::tuple<int, int, int>> colours;
    int background = 0, sampled = 0;
    const auto* pixels = static_cast<const Uint8*>(picture->pixels);
    const Uint8* corner = pixels;
    // Every fourth pixel in both directions is enough: 160 by 100 gives 16000 samples, so the
    // background must stay below 12000 of them.
    for (int y = 0; y < picture->h; y += 4)
        for (int x = 0; x < picture->w; x += 4) {
            // Rows are pitch bytes apart, which may be more than four times the width, so the row
            // offset must not be worked out from the width.
            const Uint8* p =
                pixels + static_cast<ptrdiff_t>(y) * picture->pitch + static_cast<ptrdiff_t>(x) * 4;
            // Dividing by 16 merges near shades, so that soft edges do not pass for many colours:
            // 200 and 205 both become 12.
            colours.insert({p[0] / 16, p[1] / 16, p[2] / 16});
            background += p[0] == corner[0] && p[1] == corner[1] && p[2] == corner[2];
            ++sampled;
        }
    SDL_FreeSurface(picture);
    EXPECT_GE(colours.size(), 8u);
    EXPECT_LT(background, sampled * 3 / 4);
}

TEST_F(WindowGameTest, AClickInTheWindowPressesTheGamesButton) {
    options.level = 13;  // no tutorial overlay in the way
    WindowGame game(options);
    Frames(game, 3);
    GameObject* pause = game.scene().Find("PauseButton");
    ASSERT_NE(pause, nullptr);
    const Vec2 centre = pause->GetComponent<RectTransform>()->GetScreenRect().center();
    // Checked before the click, so that the 0 afterwards can only come from the button.
    ASSERT_FLOAT_EQ(game.scene().time().timeScale(), 1.0f);
    ClickAt(centre, game.window().height());
    Frames(game, 3);
    EXPECT_FLOAT_EQ(game.scene().time().timeScale(), 0.0f);
}

// The scope closes the first game before the second opens on the same data folder. The first finds
// no progress and chooses level 1; the 7 it stores makes the second choose 8.
TEST_F(WindowGameTest, OpensOnTheMenuWithTheFirstLevelNotYetWonChosenAndClosesWhenAsked) {
    options.level.reset();
    {
        WindowGame game(options);
        EXPECT_EQ(game.scene().activeSceneIndex(), MENU_SCENE_INDEX);
        EXPECT_EQ(game.scene().Module<GameSession>().selectedLevel, 1);
        GameData::SetData(DataKey::LevelFinished, 7);
    }
    {
        WindowGame game(options);
        EXPECT_EQ(game.scene().Module<GameSession>().selectedLevel, 8);
        Frames(game, 3);
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        ASSERT_EQ(SDL_PushEvent(&quit), 1);
        // A quit event shows as Frame returning false, which is why the Frames helper, which
        // asserts true, is not used here.
        EXPECT_FALSE(game.Frame(STEP));
    }
}

TEST_F(WindowGameTest, ALevelWithProblemsOpensTheSelectionWithANoticeInsteadOfTheGame) {
    // Declared before the game, so that the broken level is in place when the game loads it and
    // stays so until the game is gone.
    test::BrokenLevelAssets assets(12);
    options.level = 12;
    WindowGame game(options);
    Frames(game, 3);
    EXPECT_EQ(game.scene().activeSceneIndex(), MENU_SCENE_INDEX);
    auto* selection = game.scene().FindObjectOfType<SelectLevelController>();
    ASSERT_NE(selection, nullptr) << "the selection is open";
    EXPECT_EQ(selection->Mode, SelectLevelController::CAMPAIGN_MODE);
    NoticeLine* notice = NoticeLine::Find(game.scene());
    ASSERT_NE(notice, nullptr);
    // rfind with position 0 looks only at the start of the text, so this is a prefix test:
    // whatever follows in the notice is free to change.
    EXPECT_EQ(notice->ShownText().rfind("Level 12 cannot be played: 12.json: no end point", 0), 0u)
        << notice->ShownText();
    // The refused 12 does not stay selected; with nothing won yet the choice is level 1.
    EXPECT_EQ(game.scene().Module<GameSession>().selectedLevel, 1);
}

// A level file of the player's own that the checker refuses (here: no end point, no start) is
// not played: the main menu opens with the checker's first line as a notice, the rest in the log.
TEST_F(WindowGameTest, ALevelFileWithProblemsOpensTheMenuWithANotice) {
    const std::filesystem::path file = data.Path() / "mine.json";
    // Written with the game's own JSON writer, so the file parses and only the level checker has a
    // reason to refuse it.
    ASSERT_TRUE(FileIO::WriteAtomically(file, LevelDataToJsonText(LevelData(9, 7))));
    options.level.reset();
    options.levelFile = file;
    // Starts capturing before the game is built, since the problems may be logged while it opens.
    LogCapture log;
    WindowGame game(options);
    Frames(game, 3);
    EXPECT_EQ(game.scene().activeSceneIndex(), MENU_SCENE_INDEX);
    EXPECT_EQ(game.scene().FindObjectOfType<GameController>(), nullptr);
    NoticeLine* notice = NoticeLine::Find(game.scene());
    ASSERT_NE(notice, nullptr);
    // The notice gives the bare file name and the first problem, while the log line checked below
    // has the full path and the second problem.
    EXPECT_EQ(notice->ShownText().rfind("mine.json cannot be played: mine.json: no end point", 0), 0u)
        << notice->ShownText();
    EXPECT_TRUE(log.ContainsPrefix(file.string() + ": no start point"));
    // The refused file must not stay behind in the session as the level to play.
    EXPECT_TRUE(game.scene().Module<GameSession>().levelFile.empty());
}

TEST_F(WindowGameTest, TheNextLevelWithProblemsLeadsBackToTheSelection) {
    test::BrokenLevelAssets assets(2);
    WindowGame game(options);  // level 1
    Frames(game, 3);
    game.scene().FindObjectOfType<GameController>()->NextLevelClicked();
    // The change of scene takes a while. The loop allows 240 frames, four seconds of game time,
    // and stops as soon as the menu is there; the ASSERT below tells a timeout from success.
    for (int i = 0; i < 240 && game.scene().activeSceneIndex() != MENU_SCENE_INDEX; ++i) Frames(game, 1);
    ASSERT_EQ(game.scene().activeSceneIndex(), MENU_SCENE_INDEX);
    Frames(game, 2);
    EXPECT_NE(game.scene().FindObjectOfType<SelectLevelController>(), nullptr);
    ASSERT_NE(NoticeLine::Find(game.scene()), nullptr);
    EXPECT_EQ(NoticeLine::Find(game.scene())->ShownText().rfind("Level 2 cannot be played", 0), 0u);
    // The session is on level 1, not on the refused level 2.
    EXPECT_EQ(game.scene().Module<GameSession>().selectedLevel, 1);
}

TEST_F(WindowGameTest, ADataFolderThatCannotBeWrittenIsToldOnScreen) {
    const std::filesystem::path folder = data.Path() / "blocked";
    // The temporary stream closes at the end of this statement, so the file exists before the game
    // starts. A plain file under that name makes creating a folder there fail.
    std::ofstream(folder) << "a file where the data folder should be";
    options.dataDir = folder.string();
    WindowGame game(options);  // level 1: starting it stores the crystal count
    Frames(game, 3);
    NoticeLine* notice = NoticeLine::Find(game.scene());
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->ShownText().rfind(
                  "Progress cannot be saved in " + folder.string() + " (cannot create the folder", 0),
              0u)
        << notice->ShownText();
}

// The progress file may have been edited to anything: the level chosen stays a campaign level.
TEST(FirstLevelToPlay, IsTheLevelAfterTheLastWonWithinTheCampaign) {
    // The cases ask for the level after the last one won, held between 1 and 100: 99 gives 100,
    // 100 stays 100, and -3 gives 1. MAX is there because adding 1 to it before limiting it would
    // overflow.
    constexpr int32_t MAX = std::numeric_limits<int32_t>::max();
    constexpr int32_t MIN = std::numeric_limits<int32_t>::min();
    const std::vector<std::pair<int32_t, int32_t>> cases = {{0, 1},     {7, 8},     {99, 100}, {100, 100},
                                                            {150, 100}, {MAX, 100}, {-3, 1},   {MIN, 1}};
    for (const auto& [won, first] : cases) {
        // Made anew for each case, so no stored value carries over to the next. It is not handed
        // to FirstLevelToPlay, which must find it as the services in use, so it has to exist
        // before the call.
        TestServices services;
        services.GetPrefs().SetInt("LevelFinished", won);
        EXPECT_EQ(FirstLevelToPlay(), first) << won;
    }
}

TEST_F(WindowGameTest, TheMenuButtonGoesBackToTheMenuAndTheBackKeyThereQuits) {
    WindowGame game(options);  // level 1
    Frames(game, 3);
    game.scene().FindObjectOfType<GameController>()->MainMenuClicked();
    // The fader takes its time; the window stays open all the while.
    for (int i = 0; i < 240 && game.scene().activeSceneIndex() != MENU_SCENE_INDEX; ++i) Frames(game, 1);
    ASSERT_EQ(game.scene().activeSceneIndex(), MENU_SCENE_INDEX);
    Frames(game, 3);
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = SDLK_ESCAPE;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    bool open = true;
    // Quitting may take more than one frame. The loop allows five and does not call Frame again
    // once it has returned false.
    for (int i = 0; i < 5 && open; ++i) open = game.Frame(STEP);
    EXPECT_FALSE(open) << "Escape on the main page quits";
}

TEST_F(WindowGameTest, StepsAreFixedAndALongFrameCatchesUpOnlyAFew) {
    options.level = 12;
    WindowGame game(options);
    Frames(game, 3);
    const int64_t before = game.scene().time().frameCount();
    // Time shorter than a step is kept, not lost: the first half moves nothing, and the second
    // completes one step.
    ASSERT_TRUE(game.Frame(STEP / 2));
    EXPECT_EQ(game.scene().time().frameCount(), before) << "half a step: no step yet";
    ASSERT_TRUE(game.Frame(STEP / 2));
    EXPECT_EQ(game.scene().time().frameCount(), before + 1);
    EXPECT_FLOAT_EQ(game.scene().time().unscaledDeltaTime(), STEP);
    // Two seconds would be 120 steps of 1/60. Only maxCatchUpSteps of them are run, and each is
    // still one STEP long, as the check of the delta below shows.
    ASSERT_TRUE(game.Frame(2.0));
    EXPECT_EQ(game.scene().time().frameCount(), before + 1 + game.pacer().options().maxCatchUpSteps)
        << "a stall of two seconds is not raced through";
    EXPECT_FLOAT_EQ(game.scene().time().unscaledDeltaTime(), STEP);

    WindowLoopOptions older;
    // Without fixed steps the whole time passed becomes one step. 0.05 is three times STEP, so the
    // two ways cannot be confused.
    older.pacing.fixedStep = false;
    WindowGame variable(options, older);
    ASSERT_TRUE(variable.Frame(0.05));
    EXPECT_FLOAT_EQ(variable.scene().time().unscaledDeltaTime(), 0.05f) << "the older loop, kept to compare";
}

TEST_F(WindowGameTest, AStillScreenIsNotDrawnAgainUntilSomethingChanges) {
    options.level = 13;
    WindowGame game(options);
    Frames(game, 3);
    GameObject* pause = game.scene().Find("PauseButton");
    ASSERT_NE(pause, nullptr);
    ClickAt(pause->GetComponent<RectTransform>()->GetScreenRect().center(), game.window().height());
    // The panel still moves while the game's time scale is 0. Two seconds let it settle; counted
    // earlier, its own frames would make the screen look busy.
    Frames(game, 120);  // the panel comes up
    ASSERT_FLOAT_EQ(game.scene().time().timeScale(), 0.0f);
    const int drawn = game.renderer().framesDrawn();
    Frames(game, 60);
    EXPECT_EQ(game.renderer().framesDrawn(), drawn) << "paused, with its panel shown";

    const std::filesystem::path png = data.Path() / "still.png";
    // Asking for a picture must bring about exactly one drawn frame even though the screen is
    // still, or the request would wait until something changed.
    game.renderer().SetCaptureNextFrame(png);
    Frames(game, 1);
    EXPECT_EQ(game.renderer().lastCaptureSaved(), std::optional<bool>(true))
        << "a picture asked for is drawn";
    EXPECT_EQ(game.renderer().framesDrawn(), drawn + 1);

    GameObject* resume = game.scene().Find("ResumeButton");
    ASSERT_NE(resume, nullptr);
    ClickAt(resume->GetComponent<RectTransform>()->GetScreenRect().center(), game.window().height());
    Frames(game, 10);
    EXPECT_FLOAT_EQ(game.scene().time().timeScale(), 1.0f);
    // The captured frame is already in drawn + 1, so more than that means the resumed game itself
    // was drawn.
    EXPECT_GT(game.renderer().framesDrawn(), drawn + 1) << "the game goes on and is drawn";

    WindowLoopOptions everyFrame;
    // With the idle wait off, the number of frames drawn equals the number of calls to Frame.
    everyFrame.pacing.idleWait = false;
    WindowGame always(options, everyFrame);
    Frames(always, 5);
    EXPECT_EQ(always.renderer().framesDrawn(), 5) << "without the idle wait every frame is drawn";
}

TEST_F(WindowGameTest, TheEditorOpensOnItsOwnSceneAndLeavesTheGameAlone) {
    options.editor = true;
    // Level 12 is given on purpose: in editor mode it names the level to edit, so it must not end
    // up as the session's selected level.
    options.level = 12;
    WindowGame game(options);
    Frames(game, 3);
    EXPECT_EQ(game.scene().activeSceneIndex(), EDITOR_SCENE_INDEX);
    EXPECT_EQ(game.scene().FindObjectOfType<GameController>(), nullptr);
    EXPECT_NE(game.scene().Module<GameSession>().selectedLevel, 12)
        << "the level edited is not the level to play";
}

}  // namespace
}  // namespace pellora
