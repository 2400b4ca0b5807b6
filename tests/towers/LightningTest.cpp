/*
 * Drives lightning bolts through a simulated scene and checks whom they hit, when, and what they
 * draw. Strike builds a bolt by hand and gives it a target; no damage is done until Frames,
 * Seconds or scene.Tick moves the scene on. Hits then turns lost health into hit counts, and
 * GetLine shows the drawn points. The second fixture has a tower fire its bolts through the bullet
 * pool, and the last test instantiates the registered sky template. In the fixture tests enemies
 * are added before Prime, and a bolt's fields are set before its first frame.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "CombatTestKit.h"
#include "content/abilities/AbilitiesContent.h"
#include "platform/core/Templates.h"
#include "platform/render/LineRenderer.h"
#include "towers/BulletsPool.h"
#include "towers/Lightning.h"
#include "towers/TowerController.h"

namespace pellora {
namespace {

using combattest::CombatTest;
using combattest::Pos;
using combattest::STEP;

class LightningTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        // The provider is static state shared by every Lightning, so it is cleared on both sides
        // of a test: here to start from the fixed sky height, and in TearDown so that one set by a
        // test does not outlive it.
        Lightning::SetViewTopProvider(nullptr);
        Templates::Register("Test/line", [](Scene& s) {
            // LineObjects counts by this object name, so the two must change together.
            GameObject* o = s.CreateGameObject("line");
            o->AddComponent<LineRenderer>();
            return o;
        });
    }
    void TearDown() override {
        Lightning::SetViewTopProvider(nullptr);
        CombatTest::TearDown();
    }

    // A null target means a strike on the ground at start. Callers that use Hits must keep the
    // damage at 10, since Hits divides by that figure. The fields are filled in before SetTarget,
    // which begins the run.
    Lightning* Strike(EnemyController* target, Vec2 start, int jumps, bool fromSky = false,
                      float damage = 10.0f) {
        GameObject* object = scene.CreateGameObject("lightning");
        object->transform().SetPosition(Vec3(start));
        auto* l = object->AddComponent<Lightning>();
        l->SetLightningPrefab("Test/line");
        l->FromSky = fromSky;
        l->Damage = damage;
        l->Jumps = jumps;
        l->SetTarget(target ? &target->gameObject() : nullptr, Vec3(start));
        return l;
    }

    // Damage each enemy took so far, in units of the lightning's damage (10).
    static std::vector<int> Hits(const std::vector<EnemyController*>& enemies) {
        // Assumes 1000 starting health and 10 damage. Adding 0.5 before the cast rounds to the
        // nearest whole hit: health 990 gives 1.0 + 0.5, cut to 1, and a float error that leaves
        // 0.9999 still reads as 1.
        std::vector<int> out;
        for (EnemyController* e : enemies)
            out.push_back(static_cast<int>((1000.0f - e->GetHealth()) / 10.0f + 0.5f));
        return out;
    }

    int LineObjects() {
        int n = 0;
        // Lines that are switched off count too, because the scene still holds them.
        for (const auto& o : scene.objects()) n += o->name() == "line" ? 1 : 0;
        return n;
    }
};

TEST_F(LightningTest, TowerLightningStrikesItsTargetAndJumpsOnceMore) {
    std::vector<EnemyController*> row;
    for (float x : {0.0f, 1.0f, 2.0f}) row.push_back(AddEnemy({x, 0.0f}));
    Prime();
    // Jumps of 0 still allows one jump: the bolt strikes row[0], goes on to row[1] and stops
    // there, although row[2] is just 1.0 further on.
    Lightning* l = Strike(row[0], {0, -1}, 0);
    EXPECT_EQ(Hits(row), (std::vector<int>{0, 0, 0})) << "nothing before the next frame";
    Frames(1);
    EXPECT_EQ(Hits(row), (std::vector<int>{1, 0, 0}));
    EXPECT_FLOAT_EQ(row[0]->GetSpeedRatio(), 0.75f) << "every hit slows by a quarter";
    Frames(4);  // 0.083 s
    EXPECT_EQ(Hits(row), (std::vector<int>{1, 0, 0}));
    Frames(2);  // past 0.1 s
    EXPECT_EQ(Hits(row), (std::vector<int>{1, 1, 0}));
    EXPECT_FALSE(l->gameObject().activeSelf());
    EXPECT_FALSE(l->GetLine(0)->gameObject().activeSelf());
    EXPECT_FALSE(l->GetLine(1)->gameObject().activeSelf());
    Frames(30);
    EXPECT_EQ(Hits(row), (std::vector<int>{1, 1, 0})) << "the third is never hit";
}

TEST_F(LightningTest, AbilityLightningHitsItsTargetAndFiveMoreOnePerTenthOfASecond) {
    std::vector<EnemyController*> chain;
    // Each within 1.5 of the one before, zigzagging; a seventh waits in reach of the sixth.
    const Vec2 places[] = {{0, 0},       {1.2f, 0.3f}, {2.2f, -0.4f}, {3.4f, 0.2f},
                           {4.5f, 0.9f}, {5.6f, 0.1f}, {6.8f, 0.0f}};
    // Neighbours are at most about 1.36 apart, while places two steps apart are more than 2 apart.
    // So at each step one enemy not yet hit is in reach, and the order of the hits is fixed.
    for (Vec2 p : places) chain.push_back(AddEnemy(p));
    Prime();
    Lightning* l = Strike(chain[0], {0, 0}, 5, true);
    Frames(1);
    EXPECT_EQ(Hits(chain), (std::vector<int>{1, 0, 0, 0, 0, 0, 0}));
    for (int jump = 1; jump <= 5; ++jump) {
        Seconds(0.1);
        // After jump n the first n + 1 entries are 1: jump 2 expects {1, 1, 1, 0, 0, 0, 0}.
        // Comparing the whole vector also catches a second hit on an earlier enemy or a jump that
        // comes too soon.
        std::vector<int> expected(7, 0);
        for (int i = 0; i <= jump; ++i) expected[static_cast<size_t>(i)] = 1;
        EXPECT_EQ(Hits(chain), expected) << "after jump " << jump;
    }
    EXPECT_FALSE(l->gameObject().activeSelf()) << "budget spent";
    Seconds(0.5);
    EXPECT_EQ(Hits(chain)[6], 0);
}

TEST_F(LightningTest, JumpDistanceIsInclusive) {
    struct Case {
        float gap;
        bool reached;
    } cases[] = {{1.5f, true}, {1.51f, false}, {1.0f, true}};
    for (const Case& c : cases) {
        auto* first = AddEnemy({0.0f, 10.0f});
        auto* second = AddEnemy({0.0f, 10.0f - c.gap});
        Prime();
        Strike(first, {0, 10}, 5);
        Seconds(0.5);
        EXPECT_EQ(Hits({first, second}), (std::vector<int>{1, c.reached ? 1 : 0})) << c.gap;
        // A pair left active would disturb the next case: the first case's second enemy, at y 8.5,
        // is exactly 1.5 from the new start and was added earlier, so it could take the jump meant
        // for the new one.
        first->gameObject().SetActive(false);
        second->gameObject().SetActive(false);
    }
}

TEST_F(LightningTest, NeverHitsAnEnemyTwice) {
    auto* a = AddEnemy({0.0f, 0.0f});
    auto* b = AddEnemy({1.0f, 0.0f});
    Prime();
    Lightning* l = Strike(a, {0, 0}, 5);
    Seconds(0.5);
    // a, then b; from b only a is in reach, and it has been hit: the bolt ends with budget left.
    EXPECT_EQ(Hits({a, b}), (std::vector<int>{1, 1}));
    EXPECT_FALSE(l->gameObject().activeSelf());
    EXPECT_EQ(l->Jumps, 4);
}

TEST_F(LightningTest, ChoosesTheFirstListedInReachNotTheNearest) {
    auto* target = AddEnemy({0.0f, 0.0f});
    // The budget allows a single jump, so the result shows the choice: the enemy added earlier
    // wins at 1.4 over the one at 0.5. The closest of them, at 0.2, is inactive and must stay
    // unhit.
    auto* listedFirst = AddEnemy({1.4f, 0.0f});
    auto* nearer = AddEnemy({0.0f, 0.5f});
    auto* switchedOff = AddEnemy({0.2f, 0.0f});
    Prime();
    switchedOff->gameObject().SetActive(false);
    Strike(target, {0, 0}, 0);
    Seconds(0.15);
    EXPECT_EQ(Hits({target, listedFirst, nearer, switchedOff}), (std::vector<int>{1, 1, 0, 0}));
}

TEST_F(LightningTest, LongFrameMakesSeveralJumps) {
    std::vector<EnemyController*> chain;
    for (int i = 0; i < 6; ++i) chain.push_back(AddEnemy({float(i), 0.0f}));
    Prime();
    // At scale 4 a tick of 0.05 s covers two jump intervals of 0.1 s. The hits add up to 1 + 2 =
    // 3, then 3 + 2 = 5, and the third tick has one jump left in the budget.
    scene.time().SetTimeScale(4.0f);
    Lightning* l = Strike(chain[0], {0, 0}, 5);
    scene.Tick(0.05f);  // 0.2 s of game time: the strike and two jumps
    EXPECT_EQ(Hits(chain), (std::vector<int>{1, 1, 1, 0, 0, 0}));
    scene.Tick(0.05f);
    EXPECT_EQ(Hits(chain), (std::vector<int>{1, 1, 1, 1, 1, 0}));
    scene.Tick(0.05f);  // the last jump; the removal comes in the same step
    EXPECT_EQ(Hits(chain), (std::vector<int>{1, 1, 1, 1, 1, 1}));
    EXPECT_FALSE(l->gameObject().activeSelf());
}

TEST_F(LightningTest, WithoutATargetItStrikesTheGroundAndJumpsFromThere) {
    // The distance from the ground point is about 1.414, inside the jump reach of 1.5. The ground
    // strike itself must not hurt this enemy; the jump a tenth of a second later does.
    auto* near = AddEnemy({1.0f, 1.0f});
    Prime();
    Lightning* l = Strike(nullptr, {0, 0}, 5);
    Frames(1);
    EXPECT_EQ(Hits({near}), (std::vector<int>{0}));
    ASSERT_NE(l->GetLine(0), nullptr);
    EXPECT_EQ(l->GetLine(0)->positionCount(), 5);
    EXPECT_LT(Vec2::Distance(l->GetLine(0)->points.back().xy(), {0, 0}), 0.151f);
    Seconds(0.1);
    EXPECT_EQ(Hits({near}), (std::vector<int>{1}));
}

TEST_F(LightningTest, LinesGrowToThreeSegmentsThenScroll) {
    std::vector<EnemyController*> chain;
    for (int i = 0; i < 6; ++i) chain.push_back(AddEnemy({float(i), 0.0f}));
    Prime();
    Lightning* l = Strike(chain[0], {0, -1}, 5);
    std::vector<int> counts;
    Frames(1);
    counts.push_back(l->GetLine(0)->positionCount());
    for (int i = 0; i < 3; ++i) {
        Seconds(0.1);
        counts.push_back(l->GetLine(0)->positionCount());
        // The bolt is drawn with two lines, and both must hold the same number of points.
        EXPECT_EQ(l->GetLine(1)->positionCount(), counts.back());
        // The newest point is the enemy just struck, give or take the jaggedness.
        EXPECT_LT(Vec2::Distance(l->GetLine(0)->points.back().xy(), Pos(chain[static_cast<size_t>(i + 1)])),
                  0.151f);
    }
    EXPECT_EQ(counts, (std::vector<int>{5, 10, 15, 15}));
    // Every point of the latest segment lies near the straight way from the enemy before.
    const auto& points = l->GetLine(0)->points;
    // Points 10 to 14 are the newest of the three segments. k = 1 compares point 10 with the place
    // a fifth of the way along, (2.2, 0), and k = 5 compares point 14 with chain[3] itself.
    for (int k = 1; k <= 5; ++k) {
        const Vec2 straight = Vec2::Lerp(Pos(chain[2]), Pos(chain[3]), k / 5.0f);
        EXPECT_LT(Vec2::Distance(points[static_cast<size_t>(10 + k - 1)].xy(), straight), 0.151f) << k;
    }
}

TEST_F(LightningTest, FromTheSkyTheBoltStartsAtTheTopOfTheView) {
    auto* target = AddEnemy({2.0f, 1.0f});
    auto* next = AddEnemy({3.0f, 1.0f});
    Prime();
    Lightning::SetViewTopProvider([](const Scene&) { return std::optional<float>(7.5f); });
    Lightning* l = Strike(target, {2.2f, 1.0f}, 5, true);
    Frames(1);
    // This refers to the line's own list, so the positions are read before the scene moves on and
    // the next jump changes them. Index 0 is the sky, 1 to 5 lead down to the start at (2.2, 1),
    // and 6 to 10 lead on to the target at (2, 1).
    const auto& points = l->GetLine(0)->points;
    ASSERT_EQ(points.size(), 11u);  // the sky point, down to the strike point, on to the target
    EXPECT_EQ(points[0], Vec3(2.2f, 7.5f, 0.0f));
    EXPECT_LT(Vec2::Distance(points[5].xy(), {2.2f, 1.0f}), 0.151f);
    EXPECT_LT(Vec2::Distance(points[10].xy(), {2.0f, 1.0f}), 0.151f);
    Seconds(0.1);
    EXPECT_EQ(l->GetLine(0)->positionCount(), 11) << "more than 10 points: it scrolls";
    EXPECT_EQ(Hits({target, next}), (std::vector<int>{1, 1}));

    // Without a view the sky is a fixed height above the strike point.
    Lightning::SetViewTopProvider(nullptr);
    Lightning* l2 = Strike(nullptr, {0.0f, -3.0f}, 1, true);
    Frames(1);
    EXPECT_FLOAT_EQ(l2->GetLine(0)->points[0].y, -3.0f + Lightning::SKY_HEIGHT_WITHOUT_VIEW);
}

TEST_F(LightningTest, ReusedLightningKeepsItsLinesAndForgetsWhomItHit) {
    auto* a = AddEnemy({0.0f, 0.0f});
    auto* b = AddEnemy({1.0f, 0.0f});
    Prime();
    Lightning* l = Strike(a, {0, 0}, 0);
    Seconds(0.2);
    ASSERT_FALSE(l->gameObject().activeSelf());
    EXPECT_EQ(LineObjects(), 2);

    l->gameObject().SetActive(true);
    // The second run strikes b and jumps back to a, so both go from one hit to two. Hits
    // remembered from the first run would rule both of them out.
    l->SetTarget(&b->gameObject(), {1, 0, 0});
    Frames(1);
    EXPECT_TRUE(l->GetLine(0)->gameObject().activeSelf());
    Seconds(0.15);
    EXPECT_EQ(Hits({a, b}), (std::vector<int>{2, 2})) << "a new run may hit the same enemies again";
    EXPECT_EQ(LineObjects(), 2) << "lines made once per lightning object";
}

TEST_F(LightningTest, DestroyedLightningTakesItsLinesAlong) {
    auto* a = AddEnemy({0.0f, 0.0f});
    Prime();
    Lightning* l = Strike(a, {0, 0}, 5);
    Frames(1);
    // Pins down that the lines exist before the bolt is destroyed; without it the final count of 0
    // would prove nothing.
    ASSERT_EQ(LineObjects(), 2);
    scene.Destroy(&l->gameObject());
    Frames(1);
    EXPECT_EQ(LineObjects(), 0);
}

TEST_F(LightningTest, BoltDoesNotFollowAPooledEnemyIntoItsNextLife) {
    // Health 5 is below the damage of 10, so the first hit kills this enemy.
    auto* a = AddEnemy({0.0f, 0.0f}, 1.0f, 5.0f);
    auto* nearStart = AddEnemy({-20.0f, 0.5f});
    Prime();
    Lightning* l = Strike(a, {0, 0}, 5);
    Frames(1);  // the strike kills it...
    ASSERT_FALSE(a->gameObject().activeSelf());
    a->gameObject().SetActive(true);  // ...and the pool sends it out again at a start point
    a->SetInitial(1000.0f, 0.0f, false, 1, 5);
    // The revived enemy stands 0.5 from nearStart. A bolt that still read its target's position
    // would jump from there and hit nearStart; one that kept the spot at (0, 0) finds nobody
    // within 1.5 and ends.
    a->transform().SetPosition({-20.0f, 0.0f, 0.0f});
    Seconds(0.3);
    EXPECT_EQ(Hits({nearStart}), (std::vector<int>{0})) << "the bolt stayed where its target fell";
    EXPECT_FALSE(l->gameObject().activeSelf());
}

TEST_F(LightningTest, ABoltWithALingerFadesOnRealTimeAndIsDrawnAfreshWhenReused) {
    auto* target = AddEnemy({0.0f, 0.0f});
    Prime();
    Lightning* l = Strike(target, {0, 0}, 5, true);
    l->LineLinger = 0.3f;
    Frames(1);
    Seconds(0.1);  // nothing to jump to: over
    ASSERT_FALSE(l->gameObject().activeSelf());
    LineRenderer* line = l->GetLine(0);
    EXPECT_TRUE(line->gameObject().activeSelf()) << "the finished bolt stays on screen";
    EXPECT_GT(line->positionCount(), 0);
    // The fade runs on real time: the pause does not hold the bolt on screen.
    scene.time().SetTimeScale(0.0f);
    // Nine frames are half of the 0.3 s linger, so the alpha should be near 0.5. The ten frames
    // further down bring the total to about 0.317 s, past the end of the fade.
    Frames(9);  // 0.15 s
    EXPECT_TRUE(line->gameObject().activeSelf());
    EXPECT_GT(line->startColor.a, 0.3f);
    EXPECT_LT(line->startColor.a, 0.7f);
    Frames(10);
    EXPECT_FALSE(line->gameObject().activeSelf());
    EXPECT_FALSE(l->GetLine(1)->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(line->startColor.a, 1.0f) << "switched off at its own colour, for the next run";

    scene.time().SetTimeScale(1.0f);
    l->gameObject().SetActive(true);
    l->SetTarget(&target->gameObject(), Vec3{0, 0, 0});
    Frames(1);
    EXPECT_TRUE(line->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(line->startColor.a, 1.0f);
}

// --- through a tower -------------------------------------------------------------------------------

class LightningTowerTest : public LightningTest {
protected:
    void SetUp() override {
        // The base set-up runs first because it registers Test/line, which the bolt template below
        // refers to.
        LightningTest::SetUp();
        Templates::Register("Test/towerLightning", [](Scene& s) {
            GameObject* o = s.CreateGameObject("towerLightning");
            o->AddComponent<Lightning>()->SetLightningPrefab("Test/line");
            return o;
        });
        _tower = [](Scene& s) {
            GameObject* root = s.CreateGameObject("electro");
            auto* t = root->AddComponent<TowerController>();
            // The pool counts bullets by tower type, so the tests ask it about Rocket even though
            // this tower fires lightning.
            t->SetType(TowerTypes::Rocket);  // range 2.5, reload 1.5 s, damage 8
            t->SetAttackType(TowerAttackType::Electro);
            t->SetBullet("Test/towerLightning");
            t->SetBulletPositionAdditionalsY({0.4f});
            return root;
        };
    }
    Template _tower;
};

TEST_F(LightningTowerTest, WithoutATargetNothingIsFiredAndTheCooldownStaysDown) {
    // At 5 units this enemy is twice the tower's range away.
    AddEnemy({5.0f, 0.0f});
    Prime();
    GameObject* tower = AddTower(_tower, {0, 0});
    Seconds(1.0);
    EXPECT_LE(tower->GetComponent<TowerController>()->GetCooldown(), 0.0f);
    EXPECT_EQ(scene.SceneModule<BulletsPool>().Count(TowerTypes::Rocket), 0);
}

TEST_F(LightningTowerTest, FiresPooledLightningsFromTheMuzzle) {
    auto* e = AddEnemy({1.0f, 1.0f}, 1.0f, 1000.0f);
    Prime();
    GameObject* tower = AddTower(_tower, {0, 0});
    Frames(1);
    auto* t = tower->GetComponent<TowerController>();
    EXPECT_FLOAT_EQ(t->GetCooldown(), 1.5f) << "set to the reload, not added";
    auto lightnings = scene.FindObjectsOfType<Lightning>();
    ASSERT_EQ(lightnings.size(), 1u);
    EXPECT_EQ(Pos(lightnings[0]), Vec2(0.0f, 0.4f));
    EXPECT_FLOAT_EQ(lightnings[0]->Damage, 8.0f);
    EXPECT_EQ(lightnings[0]->Jumps, 0);
    // With the frame already run this makes about 3.12 s, past the shot at 3.0 and well short of
    // the next at 4.5. The lone enemy takes one hit per bolt: 1000 - 3 * 8 = 976.
    Seconds(3.1);  // shots at 0, 1.5 and 3.0 s
    EXPECT_FLOAT_EQ(e->GetHealth(), 1000.0f - 3 * 8.0f);
    EXPECT_EQ(scene.SceneModule<BulletsPool>().Count(TowerTypes::Rocket), 1)
        << "one lightning object, reused";
}

TEST(SkyLightningTemplate, ComesFromTheSkyAndJumpsOneAndAHalfUnits) {
    // Works without the fixture, on the registered game templates and a scene of its own, so a
    // wrong line template name in the content would show up here.
    RegisterTowerTemplates();
    Scene scene;
    GameObject* o = scene.Instantiate(AbilityTemplateNames::SKY_LIGHTNING, Vec3{});
    ASSERT_NE(o, nullptr);
    auto* l = o->GetComponent<Lightning>();
    ASSERT_NE(l, nullptr);
    EXPECT_TRUE(l->FromSky);
    EXPECT_FLOAT_EQ(l->JumpDistance, 1.5f);
    l->Jumps = 5;
    l->SetTarget(nullptr, {0, 0, 0});
    scene.Tick(STEP);
    ASSERT_NE(l->GetLine(0), nullptr) << "its line template resolves";
}

}  // namespace
}  // namespace pellora
