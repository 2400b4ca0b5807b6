/*
 * Measures the banner that announces a wave, comparing its screen rectangle with the field's
 * cells, the counters around it and its own parts. A test starts a level at a given screen size,
 * hands the banner its enemies, runs a frame and then reads rectangles by object name. StartLevel
 * has to come first, because the helpers look everything up in the current scene at each call. The
 * first test repeats this for one level of every field size on four screens.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/ui/GameHud.h"
#include "game/GameControllerFixture.h"
#include "platform/render/Camera.h"
#include "platform/storage/Resources.h"
#include "platform/ui/RectTransform.h"
#include "ui/InterfaceController.h"
#include "ui/NewWavePanelController.h"

namespace pellora::scenetest {
namespace {

// Edges that only touch do not count: a rect ending at x = 100 and one starting there are apart.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
// Half a pixel of slack is allowed on each side: a banner at x = -0.4 still counts as inside the
// screen, one at -0.6 does not.
bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f &&
           inner.x + inner.width <= outer.x + outer.width + 0.5f &&
           inner.y + inner.height <= outer.y + outer.height + 0.5f;
}

// One shipped level of every size (columns, rows).
std::vector<int> LevelOfEverySize() {
    // emplace keeps an entry that is already there, so counting upwards leaves the lowest-numbered
    // level of each size. The result is ordered by size, not by level number. Parsing a file that
    // could not be opened throws, so a missing level fails the test instead of being passed over.
    std::map<std::pair<int, int>, int> levels;
    for (int n = 6; n <= 100; ++n) {
        std::ifstream file(Resources::Root() / "Levels" / (std::to_string(n) + ".json"));
        const nlohmann::json level = nlohmann::json::parse(file);
        levels.emplace(std::pair{static_cast<int>(level["field"][0]["cells"].size()),
                                 static_cast<int>(level["field"].size())},
                       n);
    }
    std::vector<int> out;
    for (const auto& [size, level] : levels) out.push_back(level);
    return out;
}

class WaveBanner : public GameSceneTest {
protected:
    Rect RectOf(std::string_view name) const {
        GameObject* o = scene->Find(name);
        return o ? o->GetComponent<RectTransform>()->GetScreenRect() : Rect{};
    }
    // Searches under the wave panel only; a missing panel or child gives a zero Rect instead of a
    // null access.
    Rect ChildRect(std::string_view child) const {
        GameObject* panel = scene->Find(GameHudNames::NEW_WAVE_PANEL);
        Transform* t = panel ? panel->transform().Find(std::string(child)) : nullptr;
        return t ? t->gameObject().GetComponent<RectTransform>()->GetScreenRect() : Rect{};
    }
    // Null while there is no controller. The tests use the result unchecked, so a level must have
    // been started before.
    NewWavePanelController* Banner() const {
        return Controller()
                   ? scene->FindObjectOfType<InterfaceController>()->GetLayout().newWavePanelController.Get()
                   : nullptr;
    }
    // A cell is one world unit wide, so two opposite corners lie 0.5 from its centre on both axes;
    // projecting them gives the cell in pixels.
    Rect CellOnScreen(Vec2Int cell) const {
        const Camera* camera = Camera::main(*scene);
        const Vec3 c = CellCentreOf(cell);
        return Rect::MinMax(camera->WorldToScreenPoint(c - Vec3(0.5f, 0.5f, 0.0f)).xy(),
                            camera->WorldToScreenPoint(c + Vec3(0.5f, 0.5f, 0.0f)).xy());
    }
};

// Shown for three seconds as a wave starts, the banner must hide neither the field's top row nor the
// counters a player watches as the wave comes in, on a wide screen, a tall one and a phone's.
TEST_F(WaveBanner, CoversNoCellAndNoCounterOnWideAndTallScreens) {
    const std::vector<int> levels = LevelOfEverySize();
    ASSERT_FALSE(levels.empty());
    for (const Vec2Int screen : std::vector<Vec2Int>{{1280, 720}, {1920, 1080}, {1024, 768}, {390, 844}}) {
        for (const int level : levels) {
            SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y) + ", level " +
                         std::to_string(level));
            StartLevel(level, LevelSource::Assets, false, screen);
            // The widest banner: two kinds of enemy.
            Banner()->SetEnemies({12, 20, EnemyType::Normal, 25000, EnemyType::Fast, 18000, false});
            Banner()->SetEnemiesCount(40);
            runner->Frames(1);
            ASSERT_TRUE(Shown(GameHudNames::NEW_WAVE_PANEL));
            const Rect banner = RectOf(GameHudNames::NEW_WAVE_PANEL);
            const Rect whole{0.0f, 0.0f, static_cast<float>(screen.x), static_cast<float>(screen.y)};
            EXPECT_TRUE(Inside(banner, whole)) << banner;
            for (std::string_view name : {std::string_view("GoldPanel"), std::string_view("LivesPanel"),
                                          std::string_view("WavesPanel"), GameHudNames::NEXT_WAVE_PREVIEW,
                                          GameHudNames::PAUSE_BUTTON, GameHudNames::SPEED_BUTTON})
                EXPECT_FALSE(Overlap(banner, RectOf(name))) << name << " under the banner " << banner;
            // x holds the columns and y the rows, while a cell is written the other way round, as
            // {row, column}.
            const Vec2Int size = Controller()->GetLevelSize();
            int covered = 0;
            for (int r = 0; r < size.y; ++r)
                for (int c = 0; c < size.x; ++c)
                    if (Overlap(CellOnScreen({r, c}), banner)) ++covered;
            EXPECT_EQ(covered, 0) << "cells under the banner " << banner;
        }
    }
}

// The banner ends where its content does: two kinds side by side, not one over the other, and with
// one kind no empty half.
TEST_F(WaveBanner, ItsBlocksSitSideBySideInsideIt) {
    StartLevel(7, LevelSource::Assets, false, {1280, 720});
    struct Case {
        EnemyType type2;
        int32_t health2;
    };
    float widthOne = 0.0f, widthTwo = 0.0f;
    for (const Case& c : std::vector<Case>{{EnemyType::Fast, 18000}, {EnemyType{}, 0}}) {
        // A second health of 0 stands for no second kind: that row expects no Block2 and the
        // narrower banner.
        const bool two = c.health2 != 0;
        SCOPED_TRACE(two ? "two kinds" : "one kind");
        Banner()->SetEnemies({12, 20, EnemyType::Normal, 25000, c.type2, c.health2, false});
        runner->Frames(1);
        const Rect banner = RectOf(GameHudNames::NEW_WAVE_PANEL);
        (two ? widthTwo : widthOne) = banner.width;
        std::vector<std::string> parts = {"WaveCaption", "WaveText", "Block1"};
        if (two) parts.push_back("Block2");
        for (const std::string& part : parts) EXPECT_TRUE(Inside(ChildRect(part), banner)) << part;
        // Takes each pair once: three parts give three comparisons, four give six.
        for (size_t i = 0; i < parts.size(); ++i)
            for (size_t j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE(Overlap(ChildRect(parts[i]), ChildRect(parts[j])))
                    << parts[i] << " on " << parts[j];
        // The block's content ends inside it.
        const Rect block1 = ChildRect("Block1");
        // ChildRect answers a missing child with a zero Rect, so a positive width shows that
        // Block1 was really found and laid out.
        EXPECT_GT(ChildRect("Block1").width, 0.0f);
        EXPECT_LE(block1.x + block1.width, banner.x + banner.width);
    }
    EXPECT_LT(widthOne, widthTwo);
}

}  // namespace
}  // namespace pellora::scenetest
