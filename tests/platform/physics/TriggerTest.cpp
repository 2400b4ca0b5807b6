/*
 * Checks which trigger touches are reported, to whom and in what order. Small scenes cover single
 * rules: one report per touch, masks, and objects switched off inside a callback. The last test
 * builds crowds of random colliders and compares the reports of the physics step with a plain loop
 * over all pairs, frame after frame. That loop keeps its own set of pairs touching in the previous
 * frame, because an enter is reported when a touch begins and not while it lasts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/Random.h"

#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"

namespace pellora {
namespace {

class Listener : public Component {
public:
    // Names of the objects touched, in the order the reports came.
    std::vector<std::string> touched;
    // Lets a test change the scene from inside a report, while the step is still handing out
    // others.
    bool switchOffOnTouch = false;

protected:
    void OnTriggerEnter2D(Collider2D& other) override {
        touched.push_back(other.gameObject().name());
        if (switchOffOnTouch) gameObject().SetActive(false);
    }
};

struct TriggerFixture : ::testing::Test {
    Scene scene;
    // Makes an object that is both a collider and a listener. A pair is considered when either
    // one's mask contains the other's category, so a mask of 0 does not stop an object from being
    // touched by one that looks for it.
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
    box->mask = PhysicsLayers::Enemy;
    auto* endListener = end->AddComponent<Listener>();
    // Its mask is 0, yet it hears of the touch as well: the box's mask accepts enemies, and a
    // touch is told to both sides.
    GameObject* enemy = Make("enemy", {3, 0, 0}, 0.2f, PhysicsLayers::Enemy, 0);

    scene.Tick(0.1f);
    EXPECT_TRUE(endListener->touched.empty());
    // The circle now reaches from 0.45 to 0.85 and the box ends at 0.5, an overlap of 0.05. The
    // second tick below finds the same touch and must stay silent.
    enemy->transform().SetPosition({0.65f, 0, 0});  // circle edge inside the box edge
    scene.Tick(0.1f);
    scene.Tick(0.1f);
    EXPECT_EQ(endListener->touched, (std::vector<std::string>{"enemy"}));
    EXPECT_EQ(enemy->GetComponent<Listener>()->touched, (std::vector<std::string>{"end"}));
    // Leaving and coming back is a new touch; so is being switched off and on in place (a pooled enemy).
    enemy->transform().SetPosition({5, 0, 0});
    scene.Tick(0.1f);
    enemy->transform().SetPosition({0, 0, 0});
    scene.Tick(0.1f);
    // No tick runs between off and on, so the step never sees the enemy missing; switching it off
    // has to end the old touch by itself.
    enemy->SetActive(false);
    enemy->SetActive(true);
    scene.Tick(0.1f);
    EXPECT_EQ(endListener->touched.size(), 3u);
}

TEST_F(TriggerFixture, MasksKeepEnemiesFromTouchingEachOther) {
    // The circles overlap deeply, with centres 0.1 apart and radii adding up to 1, so only the
    // masks can keep this silent.
    GameObject* a = Make("a", {0, 0, 0}, 0.5f, PhysicsLayers::Enemy, 0);
    Make("b", {0.1f, 0, 0}, 0.5f, PhysicsLayers::Enemy, 0);
    scene.Tick(0.1f);
    EXPECT_TRUE(a->GetComponent<Listener>()->touched.empty());
}

TEST_F(TriggerFixture, CallbackThatSwitchesItsObjectOffStopsFurtherReportsToIt) {
    // Both enemies lie inside this circle. They have mask 0 and so do not touch each other,
    // leaving two pairs, each with the end point.
    GameObject* end = Make("end", {0, 0, 0}, 0.5f, PhysicsLayers::Field, PhysicsLayers::Enemy);
    GameObject* e1 = Make("e1", {0.2f, 0, 0}, 0.2f, PhysicsLayers::Enemy, 0);
    Make("e2", {-0.2f, 0, 0}, 0.2f, PhysicsLayers::Enemy, 0);
    e1->GetComponent<Listener>()->switchOffOnTouch = true;
    scene.Tick(0.1f);
    EXPECT_EQ(end->GetComponent<Listener>()->touched, (std::vector<std::string>{"e1", "e2"}));
    EXPECT_FALSE(e1->activeSelf());
    // The point is the centre of e1, which is off now. e2 reaches no further right than 0, so the
    // end point alone covers it.
    EXPECT_EQ(scene.Module<Physics2D>().OverlapPoint({0.2f, 0}).size(), 1u)
        << "only the end point is left there";
}

// Every enter the broad phase reports, against what testing every pair would report, on fields
// where colliders of several kinds (some that touch their own kind, huge ones, far-off ones)
// crowd in lines, stand apart and move.
class Recorder : public Component {
public:
    // Points to a log that the test owns and that all recorders of a scene share, which keeps the
    // order of reports across objects. It must be set before the first step.
    std::vector<std::string>* log = nullptr;

protected:
    void OnTriggerEnter2D(Collider2D& other) override {
        // Written as "listener>other", so the two reports of one touch differ.
        log->push_back(gameObject().name() + ">" + other.gameObject().name());
    }
};

TEST(TriggerBroadPhase, ReportsWhatTestingEveryPairReports) {
    struct Kind {
        uint32_t category, mask;
    };
    // The kinds mix one-sided interest, interest in one's own kind and no interest at all, so both
    // halves of the mask test get used.
    const Kind kinds[] = {{PhysicsLayers::Enemy, 0},
                          {PhysicsLayers::Default, PhysicsLayers::Enemy},
                          {PhysicsLayers::Field, PhysicsLayers::Field},
                          {PhysicsLayers::Default, 0}};
    struct Layout {
        const char* what;
        int colliders;
        float spreadX, spreadY;  // where they stand
        float hugeShare;         // share of colliders many cells wide
    };
    const Layout layouts[] = {{"a vertical road", 300, 0.3f, 40.0f, 0.0f},
                              {"a crowd", 200, 3.0f, 3.0f, 0.05f},
                              {"scattered far apart", 120, 4000.0f, 10.0f, 0.1f},
                              {"a few", 3, 1.0f, 1.0f, 0.3f}};
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.what);
        Scene scene;
        Random random;
        // A fixed seed gives the same field in every run, so a failure can be repeated.
        random.SetSeed(11);
        std::vector<std::string> log;
        std::vector<Collider2D*> colliders;
        for (int i = 0; i < layout.colliders; ++i) {
            GameObject* o = scene.CreateGameObject("c" + std::to_string(i));
            o->transform().SetPosition(
                {random.Range(0.0f, layout.spreadX), random.Range(0.0f, layout.spreadY), 0});
            const float size =
                random.Value() < layout.hugeShare ? random.Range(5.0f, 30.0f) : random.Range(0.1f, 0.8f);
            Collider2D* c = nullptr;
            if (i % 2 == 0)
                c = o->AddComponent<CircleCollider2D>(size * 0.5f);
            else
                c = o->AddComponent<BoxCollider2D>(Vec2(size, size * random.Range(0.5f, 2.0f)));
            // The integer range excludes 4, which keeps the index within the four kinds.
            const Kind& kind = kinds[static_cast<size_t>(random.Range(0, 4))];
            c->category = kind.category;
            c->mask = kind.mask;
            o->AddComponent<Recorder>()->log = &log;
            colliders.push_back(c);
        }
        // Pairs that overlapped in the previous frame. It lives outside the frame loop because
        // only pairs missing from it count as new.
        std::vector<std::pair<Collider2D*, Collider2D*>> touching;
        for (int frame = 0; frame < 4; ++frame) {
            // What testing every pair gives: the new touches, in creation order of the pair, each
            // told first to the one whose box begins further left.
            std::vector<std::tuple<uint64_t, uint64_t, std::string, std::string>> expected;
            std::vector<std::pair<Collider2D*, Collider2D*>> now;
            for (size_t i = 0; i < colliders.size(); ++i) {
                for (size_t j = i + 1; j < colliders.size(); ++j) {
                    Collider2D *a = colliders[i], *b = colliders[j];
                    // Either direction is enough; the pair is skipped when neither mask accepts
                    // the other's category.
                    if (!(a->category & b->mask) && !(b->category & a->mask)) continue;
                    if (!a->Overlaps(*b)) continue;
                    // Noted before the check for old touches, so a lasting touch is remembered for
                    // the next frame too.
                    now.emplace_back(a, b);
                    // The lower index is always first in a pair, so the same two colliders compare
                    // equal from frame to frame.
                    if (std::find(touching.begin(), touching.end(), std::make_pair(a, b)) != touching.end())
                        continue;
                    const float leftA = a->WorldCentre().x - a->HalfExtents().x;
                    const float leftB = b->WorldCentre().x - b->HalfExtents().x;
                    // For example, a starting at x = 0.8 and b at x = 0.7 gives "b>a" and then
                    // "a>b". When both start at the same x, the lower handle index goes first.
                    const bool bFirst =
                        leftB < leftA || (leftB == leftA && b->handle().index < a->handle().index);
                    const std::string& na = a->gameObject().name();
                    const std::string& nb = b->gameObject().name();
                    expected.emplace_back(a->gameObject().serial(), b->gameObject().serial(),
                                          bFirst ? nb + ">" + na : na + ">" + nb,
                                          bFirst ? na + ">" + nb : nb + ">" + na);
                }
            }
            touching = now;
            // The two serials lead each tuple, so the order is that of the pairs' creation, not of
            // their names.
            std::sort(expected.begin(), expected.end());
            std::vector<std::string> want;
            for (auto& [sa, sb, first, second] : expected) {
                want.push_back(first);
                want.push_back(second);
            }
            // Each frame is compared on its own, so earlier reports have to go first.
            log.clear();
            scene.Module<Physics2D>().Step();
            EXPECT_EQ(log, want) << "frame " << frame;
            for (Collider2D* c : colliders) {
                Vec3 p = c->transform().position();
                // Steps of at most 0.3 along each axis are small next to many colliders, so some
                // touches last, some end and new ones begin.
                c->transform().SetPosition(
                    {p.x + random.Range(-0.3f, 0.3f), p.y + random.Range(-0.3f, 0.3f), 0});
            }
        }
    }
}

}  // namespace
}  // namespace pellora
