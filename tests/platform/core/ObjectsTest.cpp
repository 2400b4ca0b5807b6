/*
 * Checks the object side of a scene: finding objects and components, handles that notice
 * destruction, templates, transforms and scene loading. Small marker components carry a number, so
 * a test can tell which one a lookup returned. Destroy and LoadScene take effect when the frame
 * ends, so tests look once before Tick and again after it, while LoadSceneNow acts within the
 * call. Modules are checked across such loads, since one kind lasts and the other is made anew.
 */
#include <gtest/gtest.h>

#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/Templates.h"

namespace pellora {
namespace {

class Marker : public Component {
public:
    explicit Marker(int id = 0) : id(id) {}
    int id;
};

// Derives from Marker so that a search for Marker must also accept it, while a search for this
// class must pass over plain markers.
class OtherMarker : public Marker {
public:
    using Marker::Marker;
};

// Destroys another object while its own is being destroyed, to reach the case where the list of
// dying objects grows during the flush. The Ref lets it skip a victim that is unset or already
// gone.
class Destroyer : public Component {
public:
    Ref<GameObject> victim;

protected:
    void OnDestroy() override {
        if (victim) scene().Destroy(victim.Get());
    }
};

TEST(Objects, FindsAnswerInCreationOrderAndSkipInactive) {
    Scene scene;
    GameObject* a = scene.CreateGameObject("enemy");
    GameObject* b = scene.CreateGameObject("enemy");
    GameObject* c = scene.CreateGameObject("enemy");
    for (GameObject* o : {c, a, b}) o->SetTag("Enemy");  // tag order must not matter
    a->AddComponent<Marker>(1);
    b->AddComponent<OtherMarker>(2);
    c->AddComponent<Marker>(3);

    EXPECT_EQ(scene.FindGameObjectsWithTag("Enemy"), (std::vector<GameObject*>{a, b, c}));
    a->SetActive(false);
    EXPECT_EQ(scene.FindGameObjectsWithTag("Enemy"), (std::vector<GameObject*>{b, c}));
    EXPECT_EQ(scene.Find("enemy"), b);
    // With the first object inactive, the answer is the derived marker on the second, so this
    // covers both the skipping and the match by base class.
    EXPECT_EQ(scene.FindObjectOfType<Marker>()->id, 2);
    // Passing true brings the inactive object back into the search, hence three rather than two.
    EXPECT_EQ(scene.FindObjectsOfType<Marker>(true).size(), 3u);
    EXPECT_EQ(scene.FindObjectsOfType<OtherMarker>().size(), 1u);
    b->SetTag("Untagged");
    // The first object is inactive and the second has lost the tag, which leaves the third.
    EXPECT_EQ(scene.FindGameObjectWithTag("Enemy"), c);
    EXPECT_TRUE(scene.FindGameObjectsWithTag("Nothing").empty());
}

TEST(Objects, RefIsAbsentAfterDestroyEvenWhenTheSlotIsReused) {
    Scene scene;
    GameObject* go = scene.CreateGameObject("a");
    Ref<GameObject> ref = go;
    // A handle to the component is kept as well, because destroying the object must also empty
    // handles to what it holds.
    Ref<Marker> marker = go->AddComponent<Marker>(5);
    scene.Destroy(go);
    scene.Destroy(go);  // twice is harmless
    EXPECT_TRUE(ref) << "still there until the end of the frame";
    EXPECT_TRUE(go->IsDestroying());
    scene.Tick(0.1f);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(marker);
    EXPECT_EQ(marker.Get(), nullptr);
    // A new object may take the freed slot; the old Ref must not see it.
    GameObject* fresh = scene.CreateGameObject("b");
    EXPECT_FALSE(ref);
    EXPECT_FALSE(ref == fresh);
    Ref<GameObject> nothing;
    EXPECT_FALSE(nothing);
}

TEST(Objects, DestroyTakesChildrenAndCascadesFromOnDestroy) {
    Scene scene;
    GameObject* parent = scene.CreateGameObject("parent");
    Ref<GameObject> child = scene.CreateGameObject("child", &parent->transform());
    Ref<GameObject> other = scene.CreateGameObject("other");
    parent->AddComponent<Destroyer>()->victim = other;
    scene.Destroy(parent);
    scene.Tick(0.1f);
    EXPECT_FALSE(child);
    EXPECT_FALSE(other) << "destroyed from OnDestroy in the same flush";
    // Parent, child and the victim must all be gone after one tick; a cascade put off to the next
    // frame would leave one object here.
    EXPECT_EQ(scene.objectCount(), 0);
}

TEST(Objects, DestroyingAComponentKeepsItsObject) {
    Scene scene;
    GameObject* go = scene.CreateGameObject("a");
    Ref<Marker> m = go->AddComponent<Marker>(1);
    scene.Destroy(m.Get());
    EXPECT_EQ(go->GetComponent<Marker>(), nullptr) << "a dying component is not found";
    scene.Tick(0.1f);
    EXPECT_FALSE(m);
    EXPECT_TRUE(go->components().empty());
    EXPECT_EQ(scene.Find("a"), go);
}

TEST(Objects, GetComponentInChildrenLooksAtSelfFirstThenDepthFirst) {
    Scene scene;
    GameObject* root = scene.CreateGameObject("root");
    GameObject* a = scene.CreateGameObject("a", &root->transform());
    GameObject* a1 = scene.CreateGameObject("a1", &a->transform());
    GameObject* b = scene.CreateGameObject("b", &root->transform());
    a1->AddComponent<Marker>(11);
    b->AddComponent<Marker>(2);
    // The root and its first child hold no marker, so the walk goes down to the grandchild with 11
    // before it reaches the second child with 2.
    EXPECT_EQ(root->GetComponentInChildren<Marker>()->id, 11);
    a->SetActive(false);
    // Switching off the first child hides its whole branch, although the grandchild itself was
    // never switched off.
    EXPECT_EQ(root->GetComponentInChildren<Marker>()->id, 2);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(true)->id, 11);
    // The upward search starts at the object itself, and finds its marker even though the parent
    // is inactive.
    EXPECT_EQ(a1->GetComponentInParent<Marker>()->id, 11);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(true).size(), 2u);
}

TEST(Objects, LookupsFindAComponentByItsClassABaseOrAnInterface) {
    // Components are found by the number of their class: the class itself, a base, a second base
    // of another line, and nothing for a class they are not, on objects holding several at once.
    struct Interface {
        virtual ~Interface() = default;
        virtual int Answer() const = 0;
    };
    // The interface is the second base, so its part lies at another address than the object's
    // start. A lookup that returned the component pointer unadjusted would fail the comparisons
    // with static_cast below.
    struct Both : OtherMarker, Interface {
        Both() : OtherMarker(7) {}
        int Answer() const override { return 42; }
    };
    Scene scene;
    GameObject* o = scene.CreateGameObject("o");
    o->AddComponent<Destroyer>();
    Both* both = o->AddComponent<Both>();
    // Added after the other, this plain marker must not win the single lookup for Marker, but it
    // must count in the lookup for all of them.
    o->AddComponent<Marker>(3);
    for (int pass = 0; pass < 2; ++pass) {  // the second pass reads the table the first filled
        EXPECT_EQ(o->GetComponent<Both>(), both);
        EXPECT_EQ(o->GetComponent<Marker>(), static_cast<Marker*>(both));
        EXPECT_EQ(o->GetComponent<OtherMarker>()->id, 7);
        ASSERT_NE(o->GetComponent<Interface>(), nullptr);
        EXPECT_EQ(o->GetComponent<Interface>()->Answer(), 42);
        EXPECT_EQ(o->GetComponent<Interface>(), static_cast<Interface*>(both));
        EXPECT_EQ(o->GetComponents<Marker>().size(), 2u);
        EXPECT_EQ(scene.FindObjectOfType<Interface>(), static_cast<Interface*>(both));
        const Component* asComponent = both;
        EXPECT_EQ(asComponent->As<Interface>(), static_cast<const Interface*>(both));
        EXPECT_EQ(asComponent->As<Destroyer>(), nullptr);
    }
}

TEST(Objects, TemplatesByName) {
    // Registration is static and not tied to a scene, so the template can be set up before the
    // scene that uses it exists.
    Templates::Register("Test/box", [](Scene& s) {
        GameObject* g = s.CreateGameObject("box");
        g->AddComponent<Marker>(9);
        return g;
    });
    Scene scene;
    GameObject* g = scene.Instantiate("Test/box", Vec3(3, 4, 0), 90.0f);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->GetComponent<Marker>()->id, 9);
    EXPECT_FLOAT_EQ(g->transform().rotation(), 90.0f);
    EXPECT_EQ(scene.Instantiate("Test/none", Vec3()), nullptr);
}

TEST(Transforms, WorldAccessorsFollowParentPositionRotationAndScale) {
    Scene scene;
    GameObject* parent = scene.CreateGameObject("p");
    parent->transform().SetLocalPosition({10, 0, 0});
    parent->transform().SetLocalRotation(90);
    parent->transform().SetLocalScale({2, 2, 1});
    GameObject* child = scene.CreateGameObject("c", &parent->transform());
    child->transform().SetLocalPosition({1, 0, 0});
    // The parent's scale comes first, then its rotation, then its position: (1, 0) becomes (2, 0),
    // turns by 90 degrees to (0, 2) and moves to (10, 2).
    Vec3 w = child->transform().position();
    EXPECT_NEAR(w.x, 10.0f, 1e-5f);
    EXPECT_NEAR(w.y, 2.0f, 1e-5f);
    EXPECT_FLOAT_EQ(child->transform().rotation(), 90.0f);

    child->transform().SetPosition({10, 4, 0});
    // The same steps backwards: (10, 4) less the parent's position is (0, 4), turned back it is
    // (4, 0), and halved by the scale it is (2, 0).
    EXPECT_NEAR(child->transform().localPosition().x, 2.0f, 1e-5f);
    // Re-parenting keeps the world pose by default.
    child->transform().SetParent(nullptr);
    EXPECT_NEAR(child->transform().position().y, 4.0f, 1e-5f);
    EXPECT_FLOAT_EQ(child->transform().rotation(), 90.0f);
    EXPECT_EQ(parent->transform().childCount(), 0);
    // No cycles.
    child->transform().SetParent(&parent->transform());
    // The child already hangs under the parent, so the reverse link is refused and the call
    // reports it by returning false.
    EXPECT_FALSE(parent->transform().SetParent(&child->transform()));
}

TEST(Scenes, LoadReplacesObjectsButKeepsPersistentOnes) {
    Scene::RegisterScene(900, "TestMenu",
                         [](Scene& s) { s.CreateGameObject("menu-root")->AddComponent<Marker>(1); });
    Scene scene;
    GameObject* music = scene.CreateGameObject("music");
    scene.DontDestroyOnLoad(music);
    Ref<GameObject> old = scene.CreateGameObject("old");
    std::vector<int> loaded;
    scene.AddSceneLoadedListener([&](int i) { loaded.push_back(i); });
    scene.LoadScene("TestMenu");
    EXPECT_TRUE(old) << "loading waits for the end of the frame";
    scene.Tick(0.1f);
    EXPECT_FALSE(old);
    EXPECT_EQ(scene.Find("music"), music);
    EXPECT_NE(scene.Find("menu-root"), nullptr);
    EXPECT_EQ(scene.activeSceneIndex(), 900);
    scene.LoadScene(901);  // no such scene: objects go, listeners still hear of it
    scene.Tick(0.1f);
    EXPECT_EQ(loaded, (std::vector<int>{900, 901}));
    // Only the persistent object is left; the menu root went with the load of the unknown scene.
    EXPECT_EQ(scene.objectCount(), 1);
}

struct Tally {
    explicit Tally(Scene&) {}
    int count = 0;
};

// Counts into the scene module as it goes, to show the module outlives the scene's objects.
class TallyOnDestroy : public Component {
public:
    // Points at a variable of the test and must be set before the object dies, since OnDestroy
    // writes through it unchecked.
    int* seen = nullptr;

protected:
    void OnDestroy() override { *seen = scene().SceneModule<Tally>().count; }
};

TEST(Scenes, SceneModulesStartAfreshWithEveryLoadWhileModulesLastTheRun) {
    // Adding one instead of setting one exposes a leftover module: after the 3 set below, the
    // count would be 4 rather than 1.
    Scene::RegisterScene(902, "TestLevel", [](Scene& s) { s.SceneModule<Tally>().count += 1; });
    Scene scene;
    // The same type is used for both kinds of module, so the two counts also prove that they are
    // stored apart.
    scene.Module<Tally>().count = 7;
    scene.SceneModule<Tally>().count = 3;
    int seenByTheLastObject = -1;
    scene.CreateGameObject("old")->AddComponent<TallyOnDestroy>()->seen = &seenByTheLastObject;

    scene.LoadSceneNow(902);
    EXPECT_EQ(seenByTheLastObject, 3) << "the old scene's objects go before its modules";
    EXPECT_EQ(scene.SceneModule<Tally>().count, 1) << "the new scene starts from a fresh module";
    EXPECT_EQ(scene.Module<Tally>().count, 7) << "a run module is no scene module";
    scene.LoadSceneNow(902);
    // Loading the same scene again must also start from zero; a module carried over would show 2.
    EXPECT_EQ(scene.FindSceneModule<Tally>()->count, 1);
    EXPECT_EQ(scene.Module<Tally>().count, 7);
}

}  // namespace
}  // namespace pellora
