#pragma once

// The world of scene objects and the frame that drives them. One Scene lives for the whole run;
// "loading a scene" replaces its objects (except those marked to survive loads) with the ones a
// registered scene builder makes. Every find answers in creation order, so "the first one the
// engine lists" is well defined.
//
// One frame, Tick(realStep):
//   1 clocks advance, input systems latch   2 Start of new components   3 Update
//   4 due timers fire                        5 LateUpdate                 6 physics systems
//   7 pending destroys                       8 a pending scene load       9 render systems, after-frame calls
// A loop that steps the game several times per displayed frame ticks the earlier steps without
// step 9; their after-frame calls wait for the frame that is drawn.
// Iteration survives callbacks: objects created during a pass start in the next frame, and
// destruction is deferred to step 7.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/core/Timers.h"

namespace pellora {

enum class FramePhase { Input, Physics, Render };

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // --- objects ---------------------------------------------------------------------------
    // A new active object at the origin. Outside a template build, components added to it wake
    // at once (Awake, OnEnable).
    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    // Builds an object tree with a template. Components wake only after the whole tree is built
    // and its values are set, as if it had been loaded from a file.
    GameObject* Instantiate(const Template& build, Transform* parent = nullptr);
    GameObject* Instantiate(const Template& build, Vec3 position, float rotation = 0.0f,
                            Transform* parent = nullptr);
    // By registered template name; nullptr and an error line in the log when there is no such template.
    GameObject* Instantiate(std::string_view templateName, Vec3 position, float rotation = 0.0f,
                            Transform* parent = nullptr);
    // Runs fn as one build: everything created inside wakes when it returns.
    template <typename F>
    auto Build(F&& fn) {
        BeginBuild();
        struct End {
            Scene* s;
            ~End() { s->EndBuild(); }
        } end{this};
        return fn();
    }

    // Destroys the object and everything below it at the end of the frame. Harmless twice.
    // From the call on, its components get no more Update or timer calls; Refs to them stay
    // valid until the object is gone, so code running later in the frame sees no dangling state.
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    // Destroys at once: for teardown outside the frame. Never call from inside a component callback.
    void DestroyImmediate(GameObject* object);
    void DontDestroyOnLoad(GameObject* object);

    // --- finds (creation order) ---------------------------------------------------------------
    // The first active object with this name.
    GameObject* Find(std::string_view name) const;
    // Active objects with the tag.
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    GameObject* FindGameObjectWithTag(std::string_view tag) const;
    // Every object with the tag, active or not; for hot loops that filter themselves.
    const std::vector<GameObject*>& TaggedObjects(std::string_view tag) const;

    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : _components)
            if (auto* t = c->template As<T>(); t && Listed(c, includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : _components)
            if (auto* t = c->template As<T>(); t && Listed(c, includeInactive)) out.push_back(t);
        return out;
    }

    int objectCount() const { return static_cast<int>(_objects.size()); }
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return _objects; }

    // --- the frame -----------------------------------------------------------------------------
    void Tick(float realStep, bool draw = true);
    Time& time() { return _time; }
    const Time& time() const { return _time; }
    Timers& timers() { return _timers; }
    Random& random() { return _random; }

    using SystemFn = std::function<void(Scene&)>;
    int AddSystem(FramePhase phase, SystemFn fn);
    void RemoveSystem(int id);
    // Runs once, after the current (or next) frame has been drawn.
    void CallAfterFrame(std::function<void()> fn);

    // --- modules ------------------------------------------------------------------------------
    // Per-scene subsystems (physics world, audio, UI event system), made on first use with
    // T(Scene&) and kept for the scene's life. Lets engine folders extend the frame without the
    // core knowing them.
    template <typename T>
    T& Module() {
        auto it = _modules.find(std::type_index(typeid(T)));
        if (it == _modules.end()) {
            auto holder = std::make_unique<ModuleHolder<T>>(*this);
            T& ref = holder->value;
            _modules.emplace(std::type_index(typeid(T)), std::move(holder));
            _moduleOrder.push_back(std::type_index(typeid(T)));
            return ref;
        }
        return static_cast<ModuleHolder<T>*>(it->second.get())->value;
    }
    template <typename T>
    T* FindModule() const {
        auto it = _modules.find(std::type_index(typeid(T)));
        return it == _modules.end() ? nullptr : &static_cast<ModuleHolder<T>*>(it->second.get())->value;
    }
    // Like Module, but dropped when the next scene loads (after that scene's objects are gone):
    // the state of one loaded scene, such as a pool of its objects or a count of what stands on
    // its field, starts afresh with every load and never has to be reset by hand.
    template <typename T>
    T& SceneModule() {
        auto it = _sceneModules.find(std::type_index(typeid(T)));
        if (it == _sceneModules.end()) {
            auto holder = std::make_unique<ModuleHolder<T>>(*this);
            T& ref = holder->value;
            _sceneModules.emplace(std::type_index(typeid(T)), std::move(holder));
            _sceneModuleOrder.push_back(std::type_index(typeid(T)));
            return ref;
        }
        return static_cast<ModuleHolder<T>*>(it->second.get())->value;
    }
    template <typename T>
    T* FindSceneModule() const {
        auto it = _sceneModules.find(std::type_index(typeid(T)));
        return it == _sceneModules.end() ? nullptr : &static_cast<ModuleHolder<T>*>(it->second.get())->value;
    }

    // --- scenes --------------------------------------------------------------------------------
    using SceneBuilder = std::function<void(Scene&)>;
    static void RegisterScene(int index, std::string name, SceneBuilder builder);
    static bool HasScene(int index);
    // Loading is deferred to step 8 of the frame; the last request of a frame wins.
    void LoadScene(int index);
    void LoadScene(std::string_view name);
    // Loads at once (start-up, tests). Not from inside a component callback.
    void LoadSceneNow(int index);
    int activeSceneIndex() const { return _activeSceneIndex; }
    // Told the index after every load, including of an index that has no builder.
    int AddSceneLoadedListener(std::function<void(int)> fn);
    void RemoveSceneLoadedListener(int id);
    // Told the index of a scene about to load, while the old one still stands and before anything
    // of the new one is built: the moment to take what the new scene will start from.
    int AddSceneLoadingListener(std::function<void(int)> fn);
    void RemoveSceneLoadingListener(int id);

private:
    friend class GameObject;
    friend class Component;

    static bool Listed(const Component* c, bool includeInactive);
    void BeginBuild() { ++_buildDepth; }
    void EndBuild();
    bool building() const { return _buildDepth > 0; }
    void WakeComponent(Component* c);   // Awake once, then OnEnable if it applies
    void SleepComponent(Component* c);  // OnDisable if OnEnable ran
    void OnComponentAttached(Component* c);
    void OnTagChanged(GameObject* object, const std::string& oldTag);
    void MarkDestroying(GameObject* object);
    void FlushDestroys();
    void DestroyNow(const std::vector<GameObject*>& roots, const std::vector<Component*>& components);
    void RunSystems(FramePhase phase);
    void PerformSceneLoad(int index);
    void DropSceneModules();

    struct ModuleBase {
        virtual ~ModuleBase() = default;
    };
    template <typename T>
    struct ModuleHolder : ModuleBase {
        explicit ModuleHolder(Scene& s) : value(s) {}
        T value;
    };

    struct System {
        int id;
        FramePhase phase;
        SystemFn fn;
    };

    std::vector<std::unique_ptr<GameObject>> _objects;
    std::unordered_map<std::type_index, std::unique_ptr<ModuleBase>> _modules;
    std::vector<std::type_index> _moduleOrder;  // torn down in reverse order of creation
    std::unordered_map<std::type_index, std::unique_ptr<ModuleBase>> _sceneModules;
    std::vector<std::type_index> _sceneModuleOrder;
    std::vector<Component*> _components;  // every component, creation order
    std::unordered_map<std::string, std::vector<GameObject*>> _tagged;
    std::vector<Component*> _unsettled;  // created during a build, waiting to wake
    std::vector<GameObject*> _destroyQueue;
    std::vector<Component*> _componentDestroyQueue;
    std::vector<System> _systems;
    std::vector<std::function<void()>> _afterFrame;
    std::vector<std::pair<int, std::function<void(int)>>> _sceneListeners;
    std::vector<std::pair<int, std::function<void(int)>>> _sceneLoadingListeners;
    Time _time;
    Timers _timers;
    Random _random;
    uint64_t _nextSerial = 1;
    int _buildDepth = 0;
    int _nextSystemId = 1;
    int _pendingScene = -1;
    int _activeSceneIndex = -1;
};

}  // namespace pellora
