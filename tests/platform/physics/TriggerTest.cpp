/*
 * Runs overlapping trigger colliders through whole scene ticks and checks who is told about a
 * touch, and how often. Objects get a collider and a listener that records the names it is told
 * of; a tick has to run after a move before the records change. Category and mask decide which
 * pairs count, and a callback may deactivate its own object while the tick is still reporting.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"

namespace pellora {
namespace {

class Listener : public Component {
public:
    std::vector<std::string> touched;
    bool switchOffOnTouch = false;

protected:
    void OnTriggerEnter2D(Collider2D& other) override {
        touched.push_back(other.gameObject().name());
        if (switchOffOnTouch) gameObject().SetActive(false);
    }
};

struct TriggerFixture : ::testing::Test {
    Scene scene;
    GameObject* Make(const std::string& name, Vec3 at, float radius, uint32_t category, uint32_t mask) {
        GameObject* g = scene.CreateGameObject(name);
        g->transform().SetPosition(at);
        auto* c = g->AddComponent<CircleCollider2D>(radius);
        c->category = category;
        c->mask = mask;
        g->AddComponent<Listener>();
        return g;
    }
};

TEST_F(TriggerFixture, EnterIsReportedOncePerTouchToBothSides) {
    GameObject* end = scene.CreateGameObject("end");
    auto* box = end->AddComponent<BoxCollider2D>(Vec2(1, 1));
    // Only the box's mask names the other side, the enemy's mask being 0; one matching direction
    // is enough for both listeners to be told.
    box->mask = PhysicsLayers::Enemy;
    auto* endListener = end->AddComponent<Listener>();
    GameObject* enemy = Make("enemy", {3, 0, 0}, 0.2f, PhysicsLayers::Enemy, 0);

    scene.Tick(0.1f);
    EXPECT_TRUE(endListener->touched.empty());
    enemy->transform().SetPosition({0.65f, 0, 0});  // circle edge inside the box edge
    scene.Tick(0.1f);
    // Nothing moved since the last tick, so this one must add no second report.
    scene.Tick(0.1f);
    EXPECT_EQ(endListener->touched, (std::vector<std::string>{"enemy"}));
    EXPECT_EQ(enemy->GetComponent<Listener>()->touched, (std::vector<std::string>{"end"}));
    // Leaving and coming back is a new touch; so is being switched off and on in place (a pooled enemy).
    enemy->transform().SetPosition({5, 0, 0});
    scene.Tick(0.1f);
    enemy->transform().SetPosition({0, 0, 0});
    scene.Tick(0.1f);
    enemy->SetActive(false);
    enemy->SetActive(true);
    scene.Tick(0.1f);
    // Three are the first touch, the return and the reactivation.
    EXPECT_EQ(endListener->touched.size(), 3u);
}

TEST_F(TriggerFixture, MasksKeepEnemiesFromTouchingEachOther) {
    GameObject* a = Make("a", {0, 0, 0}, 0.5f, PhysicsLayers::Enemy, 0);
    // Radii of 0.5 with centres 0.1 apart overlap deeply, so only the zero masks keep this pair
    // quiet.
    Make("b", {0.1f, 0, 0}, 0.5f, PhysicsLayers::Enemy, 0);
    scene.Tick(0.1f);
    EXPECT_TRUE(a->GetComponent<Listener>()->touched.empty());
}

TEST_F(TriggerFixture, CallbackThatSwitchesItsObjectOffStopsFurtherReportsToIt) {
    GameObject* end = Make("end", {0, 0, 0}, 0.5f, PhysicsLayers::Field, PhysicsLayers::Enemy);
    GameObject* e1 = Make("e1", {0.2f, 0, 0}, 0.2f, PhysicsLayers::Enemy, 0);
    Make("e2", {-0.2f, 0, 0}, 0.2f, PhysicsLayers::Enemy, 0);
    e1->GetComponent<Listener>()->switchOffOnTouch = true;
    scene.Tick(0.1f);
    EXPECT_EQ(end->GetComponent<Listener>()->touched, (std::vector<std::string>{"e1", "e2"}));
    EXPECT_FALSE(e1->activeSelf());
    // The point is 0.2 from the end's centre, within its 0.5 radius, but 0.4 from e2, whose radius
    // is 0.2.
    EXPECT_EQ(scene.Module<Physics2D>().OverlapPoint({0.2f, 0}).size(), 1u)
        << "only the end point is left there";
}

}  // namespace
}  // namespace pellora
