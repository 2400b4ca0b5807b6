#pragma once

// One game scene run without a window: the services with a data folder of the caller's choice,
// the seed, the scene with the game loaded on the chosen level, a fixed-step runner and a scripted
// pointer (InputDriver, ticking through the session). Both the script player (`play`) and the
// built-in player (`bot`) drive the game through it, so the two see exactly the same game for the
// same level and seed, and make their gestures alike.
//
// The session ends when the scene leaves the game (the way back to the menu): Tick then does
// nothing more.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Scene.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/headless/InputDriver.h"
#include "platform/math/Vec.h"
#include "platform/services/Application.h"
#include "platform/services/IAnalytics.h"
#include "platform/services/Localisation.h"
#include "platform/services/Services.h"
#include "platform/storage/Prefs.h"

namespace pellora {

class GameController;

struct HeadlessSessionOptions {
    int32_t level = 0;
    // Where progress and crystals are kept; the usual data folder when not given.
    std::optional<std::filesystem::path> dataDir;
    uint64_t seed = 1;
    float dt = 1.0f / 60.0f;
    bool dev = false;
    // The screen the run pretends to have, in pixels.
    int screenWidth = 1280;
    int screenHeight = 720;
    // The language of the texts (a shipped code); the system's when not given.
    std::optional<std::string> language = std::nullopt;
    // Called by Start once the scripted pointer is the scene's input, just before the level loads
    // (a recorder stands in front of that input then).
    std::function<void(Scene&)> beforeLoad = nullptr;
};

class HeadlessSession {
public:
    explicit HeadlessSession(const HeadlessSessionOptions& options);
    ~HeadlessSession();
    HeadlessSession(const HeadlessSession&) = delete;
    HeadlessSession& operator=(const HeadlessSession&) = delete;

    // Where analytics events go (nowhere until set).
    void SetAnalyticsSink(std::function<void(const AnalyticsEvent&)> sink) {
        _analytics.sink = std::move(sink);
    }
    // Called after every frame Tick runs.
    void SetFrameObserver(std::function<void()> observer) { _frameObserver = std::move(observer); }
    // Called on every scene load, before the session decides whether it has ended.
    void SetSceneLoadedObserver(std::function<void(int)> observer) { _sceneObserver = std::move(observer); }

    // Loads the game scene on the level and runs its first frame, which builds the field.
    void Start();
    // Runs frames one at a time, stopping early once the session has ended.
    void Tick(int frames);
    bool Ended() const { return _ended; }

    Scene& scene() { return _scene; }
    HeadlessRunner& runner() { return _runner; }
    InputDriver& input() { return *_input; }
    Prefs& prefs() { return _prefs; }
    const HeadlessSessionOptions& options() const { return _options; }
    // The running game's controller; nullptr when none runs.
    GameController* Controller();

private:
    class ForwardingAnalytics : public IAnalytics {
    public:
        void Send(const AnalyticsEvent& event) override {
            if (sink) sink(event);
        }
        std::function<void(const AnalyticsEvent&)> sink;
    };

    HeadlessSessionOptions _options;
    Application _application;
    Prefs _prefs;
    ForwardingAnalytics _analytics;
    Localisation _localisation;
    Services _services;
    ScopedServices _installed;
    // Declared after the services, so it is torn down while they are still installed: components
    // may store progress on their way out.
    Scene _scene;
    HeadlessRunner _runner;
    std::unique_ptr<InputDriver> _input;
    std::function<void()> _frameObserver;
    std::function<void(int)> _sceneObserver;
    bool _ended = false;
};

}  // namespace pellora
