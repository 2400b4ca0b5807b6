#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/GameScene.h"
#include "content/ui/GameHud.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/services/TestServices.h"
#include "platform/storage/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/TutorialCanvasController.h"
#include "ui/UiText.h"
#include "vocabulary/Constants.h"
#include "vocabulary/GameSession.h"

namespace pellora {
namespace {

// The game scene of a level as the player opens it, after the frame that builds the field.
struct OpenedLevel {
    TestServices services;
    Scene scene;
    HeadlessRunner runner{scene};
    explicit OpenedLevel(int level) {
        RegisterGameScene();
        scene.Module<GameSession>().selectedLevel = level;
        BuildGameScene(scene);
        runner.Frames(2);
    }
};

// Each card opens on its own level and on no other: the first lessons, a new shape's first level
// and the level after it, a world's last level and the next world's first.
TEST(TutorialCards, ACardOpensOnItsOwnLevelOnly) {
    struct Case {
        int level;
        bool card;
    };
    const Case cases[] = {{1, true},  {5, true},   {6, true},   {7, false},  {8, true},  {9, false},
                          {12, true}, {13, false}, {14, true},  {16, false}, {20, true}, {21, false},
                          {40, true}, {41, true},  {42, false}, {99, false}, {100, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        OpenedLevel opened(c.level);
        const std::vector<TutorialCanvasController*> cards =
            opened.scene.FindObjectsOfType<TutorialCanvasController>();
        ASSERT_EQ(cards.size(), c.card ? 1u : 0u);
        if (!c.card) continue;
        GameObject& card = cards[0]->gameObject();
        EXPECT_EQ(card.name(), std::string(GameHudNames::TUTORIAL_OVERLAY_PREFIX) + std::to_string(c.level));
        const GameObject* text = UiText::FindInChildren(card, "TutorialText");
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->GetComponent<Text>()->text, UiText::Localised("tutorial_" + std::to_string(c.level)))
            << "the card says its own level's text";
    }
}

// A text for every card, none left over for a level without one, and no card on a level that does
// not exist.
TEST(TutorialCards, EveryCardHasItsTextAndOnlyCardsHaveOne) {
    std::ifstream in(Resources::Root() / "locale" / "en.json");
    ASSERT_TRUE(in.good());
    const nlohmann::json table = nlohmann::json::parse(in);
    const std::vector<int> levels = TutorialLevels();
    for (const int level : levels) {
        EXPECT_GE(level, 1);
        EXPECT_LE(level, Constants::LEVELS_COUNT);
        EXPECT_FALSE(table.value("tutorial_" + std::to_string(level), "").empty()) << level;
    }
    for (const auto& [key, text] : table.items()) {
        if (key.rfind("tutorial_", 0) != 0) continue;
        const int level = std::stoi(key.substr(std::string("tutorial_").size()));
        EXPECT_FALSE(TutorialTemplateName(level).empty()) << key << " belongs to no card";
    }
    for (int level = 0; level <= Constants::LEVELS_COUNT + 1; ++level) {
        const bool listed = std::find(levels.begin(), levels.end(), level) != levels.end();
        EXPECT_EQ(TutorialTemplateName(level).empty(), !listed) << level;
    }
}

}  // namespace
}  // namespace pellora
