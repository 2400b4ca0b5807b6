/*
 * Pins the order in which a Scene calls a component's lifecycle methods. Probe components append a
 * tagged line to a journal owned by the test, and the test compares that journal with an expected
 * list after adding, switching, ticking or destroying. Changes made between ticks split into two
 * kinds: switching an object on or off calls back at once, while destruction waits for the end of
 * the next tick. Later tests use counters instead of a journal, for callbacks that change the
 * scene while it is being updated and for components whose Start is put off.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/headless/HeadlessRunner.h"

namespace pellora {
namespace {

// Writes every call it gets into a shared journal, tagged with its label.
class Probe : public Component {
public:
    Probe(std::vector<std::string>* journal, std::string label)
        : _journal(journal), _label(std::move(label)) {}
    int value = 0;
    // Starts at -1, which differs from both the default value 0 and the 7 a template sets, so a
    // failed check tells whether Awake ran too early or not at all.
    int valueSeenInAwake = -1;

protected:
    void Awake() override {
        // Copied here because value may change later; the copy keeps what was visible at the
        // moment of Awake.
        valueSeenInAwake = value;
        Note("Awake");
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* what) { _journal->push_back(_label + "." + what); }
    std::vector<std::string>* _journal;
    std::string _label;
};

TEST(Lifecycle, FullOrderOverOneObjectsLife) {
    // Declared before the scene: locals die in reverse order, so the probes' raw pointer to the
    // journal stays valid while the scene is torn down.
    std::vector<std::string> j;
    Scene scene;
    GameObject* go = scene.CreateGameObject("a");
    go->AddComponent<Probe>(&j, "a");
    // On an active object, Awake and OnEnable have both run by the time AddComponent returns.
    // Start is left for the first tick.
    EXPECT_EQ(j, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));

    scene.Tick(0.1f);
    scene.Tick(0.1f);
    // Seven entries: the two from AddComponent, then Start, Update and LateUpdate in the first
    // tick, and just Update and LateUpdate in the second.
    EXPECT_EQ(j, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate",
                                           "a.Update", "a.LateUpdate"}));
    j.clear();
    go->SetActive(false);
    EXPECT_EQ(j, (std::vector<std::string>{"a.OnDisable"}));
    scene.Tick(0.1f);
    EXPECT_EQ(j.size(), 1u) << "an inactive object gets no Update";
    // OnEnable runs inside SetActive, before it returns: a pool can reset an object before its caller sets
    // values.
    go->SetActive(true);
    EXPECT_EQ(j.back(), "a.OnEnable");
    j.clear();
    // The pointer go may be used up to the next Tick, which frees the object.
    scene.Destroy(go);
    EXPECT_TRUE(j.empty()) << "destroy waits for the end of the frame";
    scene.Tick(0.1f);
    // A dying component gets no more updates, only its farewell calls.
    EXPECT_EQ(j, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}));
}

TEST(Lifecycle, TemplateValuesAreSetBeforeAwake) {
    std::vector<std::string> j;
    Scene scene;
    // AddComponent returns before value is set, so an immediate Awake, as in the test above, would
    // record 0. Instantiate has to hold Awake back until the template function has returned.
    Template t = [&](Scene& s) {
        GameObject* root = s.CreateGameObject("root");
        auto* p = root->AddComponent<Probe>(&j, "root");
        p->value = 7;
        GameObject* child = s.CreateGameObject("child", &root->transform());
        child->AddComponent<Probe>(&j, "child");
        child->SetActive(false);
        return root;
    };
    GameObject* root = scene.Instantiate(t, Vec3(1, 2, 0));
    EXPECT_EQ(root->GetComponent<Probe>()->valueSeenInAwake, 7);
    EXPECT_EQ(root->transform().position(), Vec3(1, 2, 0));
    // The inactive child sleeps until it is first switched on.
    EXPECT_EQ(j, (std::vector<std::string>{"root.Awake", "root.OnEnable"}));
    root->transform().GetChild(0)->gameObject().SetActive(true);
    EXPECT_EQ(j.back(), "child.OnEnable");
}

TEST(Lifecycle, ParentSwitchReachesChildrenThatAreThemselvesActive) {
    std::vector<std::string> j;
    Scene scene;
    GameObject* parent = scene.CreateGameObject("p");
    GameObject* a = scene.CreateGameObject("a", &parent->transform());
    GameObject* b = scene.CreateGameObject("b", &parent->transform());
    a->AddComponent<Probe>(&j, "a");
    b->AddComponent<Probe>(&j, "b");
    // Gives b its own off switch, so the parent's switch must pass it by in both directions.
    b->SetActive(false);
    j.clear();
    parent->SetActive(false);
    EXPECT_EQ(j, (std::vector<std::string>{"a.OnDisable"}));
    EXPECT_FALSE(a->activeInHierarchy());
    // activeSelf is the object's own switch and survives the parent going off; activeInHierarchy
    // also needs the parents to be on. That kept switch is what brings a back when p is switched
    // on.
    EXPECT_TRUE(a->activeSelf());
    j.clear();
    parent->SetActive(true);
    EXPECT_EQ(j, (std::vector<std::string>{"a.OnEnable"}));
    EXPECT_FALSE(b->activeInHierarchy());
}

TEST(Lifecycle, DisabledComponentSkipsUpdateButKeepsObjectActive) {
    std::vector<std::string> j;
    Scene scene;
    GameObject* go = scene.CreateGameObject("a");
    auto* p = go->AddComponent<Probe>(&j, "a");
    // Disabled before its first tick, so Start has not run yet. The tick below must neither call
    // it nor count it as done.
    p->SetEnabled(false);
    scene.Tick(0.1f);
    EXPECT_EQ(j, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.OnDisable"}));
    p->SetEnabled(true);
    scene.Tick(0.1f);
    EXPECT_EQ(j.back(), "a.LateUpdate");
    // Start was put off, not lost: it is absent from the first list and appears once after the
    // component is enabled.
    EXPECT_EQ(std::count(j.begin(), j.end(), "a.Start"), 1);
}

// Destroys its own object from Update and spawns a replacement: the pass must survive both.
class SelfDestroyer : public Component {
public:
    explicit SelfDestroyer(int* updates) : _updates(updates) {}

protected:
    void Update() override {
        ++*_updates;
        // Destroy just marks the object, so this component is still alive on the next line, where
        // it uses scene() and _updates.
        scene().Destroy(&gameObject());
        // The replacement shares the counter and does the same one frame later, so each tick adds
        // one update and leaves one live object.
        scene().CreateGameObject("spawned")->AddComponent<SelfDestroyer>(_updates);
    }

private:
    int* _updates;
};

TEST(Lifecycle, CallbackThatDestroysItsOwnObjectAndCreatesAnother) {
    Scene scene;
    int updates = 0;
    scene.CreateGameObject("first")->AddComponent<SelfDestroyer>(&updates);
    // A Ref, not a plain pointer, because the object is freed inside the tick and must be asked
    // about afterwards.
    Ref<GameObject> first = scene.Find("first");
    scene.Tick(0.1f);
    EXPECT_EQ(updates, 1) << "the object made during Update starts next frame";
    EXPECT_FALSE(first);
    EXPECT_NE(scene.Find("spawned"), nullptr);
    scene.Tick(0.1f);
    EXPECT_EQ(updates, 2);
    // Two objects have destroyed themselves by now; the one left is the replacement made in the
    // second tick.
    EXPECT_EQ(scene.objectCount(), 1);
}

class Counter : public Component {
public:
    int starts = 0;

protected:
    void Start() override { ++starts; }
};

TEST(Lifecycle, ObjectSwitchedOnLaterStartsOnItsFirstActiveFrame) {
    Scene scene;
    GameObject* go = scene.CreateGameObject("a");
    // Switched off before the component is added, so the first tick meets a component that has not
    // started on an object that is not active.
    go->SetActive(false);
    auto* c = go->AddComponent<Counter>();
    scene.Tick(0.1f);
    EXPECT_EQ(c->starts, 0);
    go->SetActive(true);
    scene.Tick(0.1f);
    // Going off and on again after Start has run must not run it a second time.
    go->SetActive(false);
    go->SetActive(true);
    scene.Tick(0.1f);
    EXPECT_EQ(c->starts, 1);
}

TEST(Lifecycle, TeardownLeavesNoHandles) {
    // Compared with the count at entry instead of zero, so handles that already exist in the
    // process do not matter.
    int before = HandleTable::LiveCount();
    {
        // The inner block ends the scene's life before the second count. A parent, a child and a
        // started component are all left for the scene to clean up, with no Destroy call.
        Scene scene;
        GameObject* root = scene.CreateGameObject("root");
        scene.CreateGameObject("child", &root->transform())->AddComponent<Counter>();
        scene.Tick(0.1f);
    }
    EXPECT_EQ(HandleTable::LiveCount(), before);
}

}  // namespace
}  // namespace pellora
