#include <gtest/gtest.h>

#include <vector>

#include "CombatTestKit.h"
#include "platform/render/SpriteRenderer.h"
#include "towers/LightningAim.h"

namespace pellora {
namespace {

using combattest::CombatTest;

class LightningAimTest : public CombatTest {
protected:
    LightningAim* Cursor(Vec2 at) {
        GameObject* cursor = scene.CreateGameObject("cursor");
        cursor->transform().SetPosition(Vec3(at));
        return cursor->AddComponent<LightningAim>();
    }
    // The marks on show, by the enemy each one sits on.
    std::vector<Vec2> ShownMarks(const LightningAim& aim) {
        std::vector<Vec2> at;
        for (Transform* child : aim.transform().children()) {
            GameObject& mark = child->gameObject();
            if (mark.name() == "HitMark" && mark.activeSelf()) at.push_back(mark.transform().position().xy());
        }
        return at;
    }
};

TEST_F(LightningAimTest, MarksWhomTheStrikeWouldHitAndFollowsTheCursorAndTheEnemies) {
    EnemyController* first = AddEnemy({1.0f, 0.0f});
    AddEnemy({2.2f, 0.0f});
    EnemyController* walker = AddEnemy({8.0f, 0.0f}, 1.0f, 1000.0f, 1.0f);
    Prime();
    LightningAim* aim = Cursor({0.0f, 0.0f});
    Frames(1);
    ASSERT_TRUE(aim->WouldHurt());
    EXPECT_EQ(ShownMarks(*aim), (std::vector<Vec2>{{1.0f, 0.0f}, {2.2f, 0.0f}}));
    EXPECT_EQ(aim->GetMarked().front(), &first->gameObject());
    EXPECT_EQ(aim->GetRing()->color, LightningAim::RING_COLOR);
    EXPECT_FLOAT_EQ(aim->GetRing()->size.x, 4.0f) << "the ring is as wide as the reach";

    // Aimed at empty ground: a red ring and no marks, as the release there is refused.
    aim->transform().SetPosition({0.0f, 6.0f, 0.0f});
    Frames(1);
    EXPECT_FALSE(aim->WouldHurt());
    EXPECT_TRUE(ShownMarks(*aim).empty());
    EXPECT_EQ(aim->GetRing()->color, LightningAim::RING_REFUSED_COLOR);

    // Held still ahead of a walking enemy: the mark comes when the enemy walks into reach.
    aim->transform().SetPosition({11.5f, 0.0f, 0.0f});
    Frames(1);
    EXPECT_TRUE(ShownMarks(*aim).empty());
    Seconds(2.0);
    ASSERT_EQ(ShownMarks(*aim).size(), 1u);
    EXPECT_NEAR(ShownMarks(*aim)[0].x, walker->transform().position().x, 1e-4f);
}

}  // namespace
}  // namespace pellora
