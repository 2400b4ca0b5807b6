/*
 * Checks, for every language the game lists, that the labels of the menu and of a level's HUD stay
 * inside their boxes at four screen sizes. Both fixtures hold a text engine, and their tests open
 * one page after another and hand the live scene to ExpectTextsFit, which finds the visible labels
 * and measures them in screen pixels. The language is set first and the scene is made anew for
 * each size, so a page is laid out with both already in place. The suites at the end turn the
 * language list into test parameters.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "content/ui/GameHud.h"
#include "content/ui/SettingsPanel.h"
#include "menu/MenuSceneFixture.h"
#include "platform/sdl/SdlRenderBackend.h"
#include "platform/sdl/SdlText.h"
#include "platform/storage/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/HudFixture.h"
#include "vocabulary/Languages.h"

namespace pellora {
namespace {

// The screens the layout tests use, each way up and a phone's.
struct ScreenSize {
    int width, height;
};
const ScreenSize SIZES[] = {{1280, 720}, {390, 844}, {844, 390}, {1024, 768}};

// Every label shown, laid out by the desktop's own text engine at the size it is drawn: its lines
// must fit its box (half a line of slack for the font's own leading), and no line may run wider.
int ExpectTextsFit(Scene& scene, SdlText& engine, const std::string& where) {
    int measured = 0;
    for (Text* text : scene.FindObjectsOfType<Text>()) {
        // Labels that are switched off, empty or fully transparent are not seen by the player, so
        // they neither fail nor count.
        if (!text->isActiveAndEnabled() || text->text.empty() || text->color.a <= 0.0f) continue;
        auto* rect = text->GetComponent<RectTransform>();
        Canvas* canvas = rect ? rect->rootCanvas() : nullptr;
        // Only canvases laid out in screen space are measured; a label without a RectTransform or
        // a root canvas is passed over too.
        if (!canvas || !canvas->isScreenSpace()) continue;
        const Rect local = rect->rect();
        const Rect screen = rect->GetScreenRect();
        // The local height is the divisor just below, so a flat box has to be left out first.
        if (local.height <= 0.0f || screen.height <= 0.0f) continue;
        // A box 40 units high that covers 60 pixels gives 1.5, so a font size of 20 is measured at
        // 30 pixels.
        const float pixelsPerUnit = screen.height / local.height;
        const float size = text->fontSize * pixelsPerUnit;
        const SdlText::Extent extent =
            engine.Measure(text->text, size, screen.width, text->bold, text->lineSpacing);
        // No lines for a text that is not empty means no font was found. One failure is reported
        // and the scan stops, as the remaining labels could not be measured either.
        if (extent.lines == 0) {
            ADD_FAILURE() << "no font to measure with";
            return measured;
        }
        std::ostringstream what;
        what << where << ": \"" << text->text << "\" in " << text->gameObject().name() << " (" << extent.lines
             << " lines, " << extent.width << " x " << extent.height << " px in a box of " << screen.width
             << " x " << screen.height << ")";
        // For 30 pixel text in a box 60 pixels high the limit is 60 + 15 + 1 = 76 pixels. The
        // width below gets a single pixel of slack.
        EXPECT_LE(extent.height, screen.height + 0.5f * size + 1.0f) << what.str();
        EXPECT_LE(extent.width, screen.width + 1.0f) << what.str();
        // Setting the variable to any value prints every measured label, including those that fit.
        if (std::getenv("PELLORA_TEXT_FIT_LOG")) std::fprintf(stderr, "%s\n", what.str().c_str());
        ++measured;
    }
    return measured;
}

// The menu fixture is already a gtest fixture, so the parameter comes in through
// WithParamInterface and not TestWithParam, which would bring in a second Test base.
struct TextFit : menutest::MenuSceneTest, ::testing::WithParamInterface<const char*> {
    SdlText engine{nullptr, SdlRenderBackend::DefaultFontDir(), Resources::Root() / "fonts"};
};

TEST_P(TextFit, EveryMenuPageFitsItsTextsInItsBoxes) {
    services.GetLocalisation().SetLanguage(GetParam());
    for (const ScreenSize& size : SIZES) {
        const std::string where =
            std::string(GetParam()) + " " + std::to_string(size.width) + "x" + std::to_string(size.height);
        SCOPED_TRACE(where);
        scene.reset();
        Session();
        // The size is set before OpenMenu so that the menu is built for it.
        scene->Module<Screen>().SetResolution(size.width, size.height);
        OpenMenu();
        // A scan that finds no labels reports no failure, so the count makes sure that there was
        // something to measure.
        EXPECT_GT(ExpectTextsFit(*scene, engine, where + " main page"), 5);
        Press(SettingsPanelNames::OPEN);
        ExpectTextsFit(*scene, engine, where + " settings");
        Press(SettingsPanelNames::COMFORT_TAB);
        ExpectTextsFit(*scene, engine, where + " settings, comfort");
        Press(SettingsPanelNames::CLOSE);
        Press(MenuSceneNames::START_BUTTON);
        runner->Frames(30);
        ExpectTextsFit(*scene, engine, where + " level selection");
    }
}

struct HudTextFit : pellora::testing::HudFixture, ::testing::WithParamInterface<const char*> {
    SdlText engine{nullptr, SdlRenderBackend::DefaultFontDir(), Resources::Root() / "fonts"};
};

TEST_P(HudTextFit, EveryScreenOfALevelFitsItsTextsInItsBoxes) {
    services.GetLocalisation().SetLanguage(GetParam());
    for (const ScreenSize& size : SIZES) {
        const std::string where =
            std::string(GetParam()) + " " + std::to_string(size.width) + "x" + std::to_string(size.height);
        SCOPED_TRACE(where);
        Rebuild(7, BuildMode::DragFromUI, size.width, size.height);
        EXPECT_GT(ExpectTextsFit(scene, engine, where + " the level"), 5);
        ui->PauseButton();
        runner.Frames(1);
        ExpectTextsFit(scene, engine, where + " paused");
        ui->ResumeButton();
        ui->ShowWinScreen(2, 7, 0);
        runner.Frames(240);  // the stars and figures have come in
        ExpectTextsFit(scene, engine, where + " won");
        // The level is built again so that the lost screen is not measured on top of the won one.
        Rebuild(7, BuildMode::DragFromUI, size.width, size.height);
        ui->ShowLooseScreen(7, 3);
        runner.Frames(240);
        ExpectTextsFit(scene, engine, where + " lost");
        Rebuild(1005, BuildMode::DragFromUI, size.width, size.height);
        ui->ShowWinScreen(0, 1005, 12);
        runner.Frames(240);
        ExpectTextsFit(scene, engine, where + " survival over");
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, HudTextFit, ::testing::ValuesIn([] {
                             std::vector<const char*> codes;
                             // Only the pointers are kept, and the tests read them later as C
                             // strings, so the language codes must outlive the registration and
                             // end in a null character.
                             for (const LanguageInfo& l : Languages::All()) codes.push_back(l.code.data());
                             return codes;
                         }()));

INSTANTIATE_TEST_SUITE_P(EveryLanguage, TextFit, ::testing::ValuesIn([] {
                             std::vector<const char*> codes;
                             for (const LanguageInfo& l : Languages::All()) codes.push_back(l.code.data());
                             return codes;
                         }()));

}  // namespace
}  // namespace pellora
