/*
 * Owns the scene's objects, wakes their components, runs the frame and swaps one scene for
 * another. Flags on each component record how far it has come, and they go up before the matching
 * callback, so code that re-enters does not repeat a stage. Destruction takes two steps: marking
 * silences a tree at once, then DestroyNow runs the callbacks, unlinks the tree and frees it.
 * Scene builders sit in one table shared by the whole process, while systems, listeners and
 * modules belong to each Scene.
 */
#include "platform/core/Scene.h"

#include <algorithm>
#include <map>
#include <unordered_set>

#include "platform/core/Log.h"

namespace pellora {

namespace {

struct SceneEntry {
    std::string name;
    Scene::SceneBuilder builder;
};

// Built on first use, so a registration made during static initialisation finds a ready table
// whatever order the files initialise in.
std::map<int, SceneEntry>& SceneTable() {
    static std::map<int, SceneEntry> table;
    return table;
}

const std::vector<GameObject*> kNoObjects;

// Walks depth first, adding an object before its children. The seen set carries over between
// calls: when a child and then its parent are queued, the child is listed once.
void CollectSubtree(GameObject* object, std::vector<GameObject*>& out,
                    std::unordered_set<const Object*>& seen) {
    if (!seen.insert(object).second) return;
    out.push_back(object);
    for (Transform* child : object->transform().children()) CollectSubtree(&child->gameObject(), out, seen);
}

}  // namespace

Scene::Scene() = default;

// Objects go while timers and modules still exist, so OnDestroy can use them. Persistent objects
// go too, as the root scan here does not check that flag.
Scene::~Scene() {
    FlushDestroys();
    std::vector<GameObject*> roots;
    for (auto& o : _objects)
        if (!o->transform().parent()) roots.push_back(o.get());
    for (GameObject* r : roots) MarkDestroying(r);
    DestroyNow(roots, {});
    // Whatever OnDestroy queued goes too.
    _destroyQueue.clear();
    _componentDestroyQueue.clear();
    _objects.clear();
    _timers.Clear();
    DropSceneModules();
    for (auto it = _moduleOrder.rbegin(); it != _moduleOrder.rend(); ++it) _modules.erase(*it);
}

void Scene::DropSceneModules() {
    // Swapped out first: a module's destructor that asks for another one makes a fresh one.
    auto order = std::move(_sceneModuleOrder);
    _sceneModuleOrder.clear();
    // A module that asks for another in its constructor is entered after it, so going backwards
    // drops the user before what it uses.
    for (auto it = order.rbegin(); it != order.rend(); ++it) _sceneModules.erase(*it);
}

// --- objects -----------------------------------------------------------------------------------

GameObject* Scene::CreateGameObject(std::string name, Transform* parent) {
    _objects.push_back(std::make_unique<GameObject>(*this, std::move(name), _nextSerial++));
    GameObject* object = _objects.back().get();
    if (parent) object->transform().SetParent(parent, false);
    return object;
}

GameObject* Scene::Instantiate(const Template& build, Transform* parent) {
    return Build([&]() -> GameObject* {
        GameObject* root = build ? build(*this) : nullptr;
        if (root && parent) root->transform().SetParent(parent, false);
        return root;
    });
}

GameObject* Scene::Instantiate(const Template& build, Vec3 position, float rotation, Transform* parent) {
    return Build([&]() -> GameObject* {
        GameObject* root = build ? build(*this) : nullptr;
        if (!root) return nullptr;
        if (parent) root->transform().SetParent(parent, false);
        root->transform().SetPosition(position);
        root->transform().SetRotation(rotation);
        return root;
    });
}

GameObject* Scene::Instantiate(std::string_view templateName, Vec3 position, float rotation,
                               Transform* parent) {
    const Template* t = Templates::Find(templateName);
    if (!t) {
        Log::Error("no template named \"" + std::string(templateName) + "\"");
        return nullptr;
    }
    return Instantiate(*t, position, rotation, parent);
}

// Only the outermost build wakes anything, so a template that instantiates another leaves both
// trees waiting. All components are marked settled before the first one wakes; otherwise an Awake
// that activates a sibling object could not wake its components there and then.
void Scene::EndBuild() {
    if (--_buildDepth > 0) return;
    auto pending = std::move(_unsettled);
    _unsettled.clear();
    for (Component* c : pending) c->_settled = true;
    for (Component* c : pending) WakeComponent(c);
}

void Scene::OnComponentAttached(Component* c) {
    _components.push_back(c);
    if (building()) {
        _unsettled.push_back(c);
    } else {
        c->_settled = true;
        WakeComponent(c);
    }
}

// Can be called again at any point, as the flags show what is already done. A component on an
// inactive object is left for a later call; a disabled one on an active object gets Awake but not
// OnEnable.
void Scene::WakeComponent(Component* c) {
    if (!c->_settled || c->IsDestroying() || !c->_owner->_activeInHierarchy) return;
    if (!c->_awoken) {
        c->_awoken = true;
        c->Awake();
    }
    // Checked again because Awake may have disabled the component, deactivated its object or
    // destroyed either.
    if (c->_enabled && !c->_enableCalled && c->_owner->_activeInHierarchy && !c->IsDestroying()) {
        c->_enableCalled = true;
        c->OnEnable();
    }
}

void Scene::SleepComponent(Component* c) {
    if (!c->_enableCalled) return;
    c->_enableCalled = false;
    c->OnDisable();
}

// Keeps each tag's list sorted by serial, so tag finds answer in creation order however late a tag
// is given. With serials 2 and 9 listed, an object with serial 5 goes in before 9.
void Scene::OnTagChanged(GameObject* object, const std::string& oldTag) {
    if (auto it = _tagged.find(oldTag); it != _tagged.end()) std::erase(it->second, object);
    if (object->IsDestroying()) return;
    auto& list = _tagged[object->tag()];
    auto pos =
        std::lower_bound(list.begin(), list.end(), object,
                         [](const GameObject* a, const GameObject* b) { return a->serial() < b->serial(); });
    list.insert(pos, object);
}

void Scene::Destroy(GameObject* object) {
    if (!object || object->IsDestroying()) return;
    MarkDestroying(object);
    _destroyQueue.push_back(object);
}

void Scene::Destroy(Component* component) {
    if (!component || component->IsDestroying()) return;
    component->_destroying = true;
    _timers.Cancel(component->handle());
    _componentDestroyQueue.push_back(component);
}

void Scene::DestroyImmediate(GameObject* object) {
    if (!object) return;
    if (!object->IsDestroying()) MarkDestroying(object);
    std::erase(_destroyQueue, object);
    DestroyNow({object}, {});
}

void Scene::DontDestroyOnLoad(GameObject* object) {
    // A load checks the flag on roots only, so it is set there and the whole tree survives.
    if (object) object->transform().root().gameObject()._persistent = true;
}

// The frame loops and WakeComponent skip marked components. Timers have to be cancelled here as
// well, because they run before the flush in a frame.
void Scene::MarkDestroying(GameObject* object) {
    object->_destroying = true;
    for (auto& c : object->_components) {
        c->_destroying = true;
        _timers.Cancel(c->handle());
    }
    for (Transform* child : object->transform().children()) MarkDestroying(&child->gameObject());
}

void Scene::FlushDestroys() {
    // Destroying may destroy more (OnDestroy callbacks); keep going until nothing is left.
    while (!_destroyQueue.empty() || !_componentDestroyQueue.empty()) {
        // Both queues are taken over before any callback runs, so what OnDestroy queues forms the
        // next round.
        auto roots = std::move(_destroyQueue);
        auto components = std::move(_componentDestroyQueue);
        _destroyQueue.clear();
        _componentDestroyQueue.clear();
        DestroyNow(roots, components);
    }
}

// Works in stages: collect, run callbacks, unlink, drop from the lists, free. Freeing comes last
// so that an OnDestroy can still reach other objects of the same batch. Callers mark the roots
// first, which makes a Destroy on them from a callback do nothing.
void Scene::DestroyNow(const std::vector<GameObject*>& roots, const std::vector<Component*>& components) {
    std::unordered_set<const Object*> dying;
    std::vector<GameObject*> objects;
    for (GameObject* r : roots) CollectSubtree(r, objects, dying);

    // Single components first, unless their object goes anyway.
    std::vector<Component*> lone;
    for (Component* c : components)
        if (!dying.count(c->_owner) && dying.insert(c).second) lone.push_back(c);
    for (Component* c : lone) {
        SleepComponent(c);
        if (c->_awoken) c->OnDestroy();
        // Cancelled again because the callbacks may have scheduled new timers for this component.
        _timers.Cancel(c->handle());
    }

    for (GameObject* o : objects) {
        // All components of the object are disabled before its first OnDestroy. Reading the size
        // each round allows a callback to add a component here.
        for (size_t i = 0; i < o->_components.size(); ++i) SleepComponent(o->_components[i].get());
        for (size_t i = 0; i < o->_components.size(); ++i) {
            Component* c = o->_components[i].get();
            dying.insert(c);
            if (c->_awoken) c->OnDestroy();
            _timers.Cancel(c->handle());
        }
    }

    // Unlink: from living parents, and living children (re-parented in a callback) become roots.
    for (GameObject* o : objects) {
        Transform* parent = o->transform().parent();
        if (parent && !dying.count(&parent->gameObject())) {
            std::erase(parent->_children, &o->transform());
            o->transform()._parent = nullptr;
        }
        // A copy, because SetParent changes the list being walked.
        auto children = o->transform().children();
        for (Transform* child : children)
            if (!dying.count(&child->gameObject())) child->SetParent(nullptr);
    }

    // Plain pointers leave these lists before the owning vectors below free what they point to.
    std::erase_if(_components, [&](Component* c) { return dying.count(c) > 0; });
    std::erase_if(_unsettled, [&](Component* c) { return dying.count(c) > 0; });
    for (auto& [tag, list] : _tagged) std::erase_if(list, [&](GameObject* o) { return dying.count(o) > 0; });
    for (Component* c : lone) {
        auto& owned = c->_owner->_components;
        std::erase_if(owned, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    std::erase_if(_objects, [&](const std::unique_ptr<GameObject>& o) { return dying.count(o.get()) > 0; });
}

// --- finds ---------------------------------------------------------------------------------------

bool Scene::Listed(const Component* c, bool includeInactive) {
    return includeInactive || c->_owner->activeInHierarchy();
}

GameObject* Scene::Find(std::string_view name) const {
    for (auto& o : _objects)
        if (o->activeInHierarchy() && o->name() == name) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (GameObject* o : TaggedObjects(tag))
        if (o->activeInHierarchy()) out.push_back(o);
    return out;
}

GameObject* Scene::FindGameObjectWithTag(std::string_view tag) const {
    for (GameObject* o : TaggedObjects(tag))
        if (o->activeInHierarchy()) return o;
    return nullptr;
}

// The returned list is the scene's own: tag changes and destruction alter it while a caller holds
// the reference.
const std::vector<GameObject*>& Scene::TaggedObjects(std::string_view tag) const {
    auto it = _tagged.find(std::string(tag));
    return it == _tagged.end() ? kNoObjects : it->second;
}

// --- the frame -------------------------------------------------------------------------------------

void Scene::Tick(float realStep, bool draw) {
    _time.BeginFrame(realStep);
    RunSystems(FramePhase::Input);

    // Indexing, not iterators, throughout: callbacks may add components (never remove: that waits
    // for step 7). Components added during a pass are picked up by the next frame's Start.
    for (size_t i = 0; i < _components.size(); ++i) {
        // The size is read each round, so a component added and enabled by a Start call gets its
        // own Start in this same pass.
        Component* c = _components[i];
        if (c->_enableCalled && !c->_started && !c->IsDestroying()) {
            c->_started = true;
            c->Start();
        }
    }
    for (size_t i = 0, n = _components.size(); i < n; ++i) {
        Component* c = _components[i];
        if (c->_started && c->_enableCalled && !c->IsDestroying()) c->Update();
    }
    _timers.Run(_time);
    for (size_t i = 0, n = _components.size(); i < n; ++i) {
        Component* c = _components[i];
        if (c->_started && c->_enableCalled && !c->IsDestroying()) c->LateUpdate();
    }
    RunSystems(FramePhase::Physics);
    FlushDestroys();
    if (_pendingScene >= 0) {
        int index = _pendingScene;
        // Cleared before the load, so a LoadScene call from the builder or a listener stays
        // pending for the next frame.
        _pendingScene = -1;
        PerformSceneLoad(index);
    }
    if (!draw) return;
    RunSystems(FramePhase::Render);
    // Taken out first, so a callback that calls CallAfterFrame again waits for the next drawn
    // frame.
    auto after = std::move(_afterFrame);
    _afterFrame.clear();
    for (auto& fn : after) fn();
}

int Scene::AddSystem(FramePhase phase, SystemFn fn) {
    int id = _nextSystemId++;
    _systems.push_back({id, phase, std::move(fn)});
    return id;
}

void Scene::RemoveSystem(int id) {
    std::erase_if(_systems, [id](const System& s) { return s.id == id; });
}

// Systems of one phase run in the order they were added. Since the pass walks a copy, a system
// removed by an earlier one still runs this time, and an added one waits for the next pass.
void Scene::RunSystems(FramePhase phase) {
    auto systems = _systems;  // a system may remove itself
    for (auto& s : systems)
        if (s.phase == phase) s.fn(*this);
}

void Scene::CallAfterFrame(std::function<void()> fn) { _afterFrame.push_back(std::move(fn)); }

// --- scenes ------------------------------------------------------------------------------------------

void Scene::RegisterScene(int index, std::string name, SceneBuilder builder) {
    SceneTable()[index] = SceneEntry{std::move(name), std::move(builder)};
}

bool Scene::HasScene(int index) { return SceneTable().count(index) > 0; }

void Scene::LoadScene(int index) { _pendingScene = index < 0 ? -1 : index; }

void Scene::LoadScene(std::string_view name) {
    // Walked by rising index, so of two scenes with the same name the lower index is loaded. An
    // unknown name leaves an earlier request pending.
    for (auto& [index, entry] : SceneTable()) {
        if (entry.name == name) {
            LoadScene(index);
            return;
        }
    }
    Log::Error("no scene named \"" + std::string(name) + "\"");
}

void Scene::LoadSceneNow(int index) { PerformSceneLoad(index); }

// Scene modules are dropped after the old objects, whose OnDestroy may still use them, and before
// the builder, which then gets fresh ones. An index with no builder still tears down the old scene
// and becomes the active index.
void Scene::PerformSceneLoad(int index) {
    auto loading = _sceneLoadingListeners;
    for (auto& [id, fn] : loading) fn(index);
    FlushDestroys();
    std::vector<GameObject*> roots;
    for (auto& o : _objects)
        if (!o->transform().parent() && !o->_persistent) roots.push_back(o.get());
    for (GameObject* r : roots) MarkDestroying(r);
    DestroyNow(roots, {});
    FlushDestroys();
    DropSceneModules();
    _activeSceneIndex = index;
    auto it = SceneTable().find(index);
    if (it == SceneTable().end()) {
        Log::Error("no scene with index " + std::to_string(index));
    } else {
        // Held as a copy, since the builder may register scenes and replace the entry it came
        // from.
        auto builder = it->second.builder;
        Build([&] { builder(*this); });
    }
    auto listeners = _sceneListeners;
    for (auto& [id, fn] : listeners) fn(index);
}

int Scene::AddSceneLoadedListener(std::function<void(int)> fn) {
    int id = _nextSystemId++;
    _sceneListeners.emplace_back(id, std::move(fn));
    return id;
}

void Scene::RemoveSceneLoadedListener(int id) {
    std::erase_if(_sceneListeners, [id](const auto& p) { return p.first == id; });
}

int Scene::AddSceneLoadingListener(std::function<void(int)> fn) {
    int id = _nextSystemId++;
    _sceneLoadingListeners.emplace_back(id, std::move(fn));
    return id;
}

void Scene::RemoveSceneLoadingListener(int id) {
    std::erase_if(_sceneLoadingListeners, [id](const auto& p) { return p.first == id; });
}

}  // namespace pellora
