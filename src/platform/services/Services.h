#pragma once

// The one way game code reaches the program's services: preferences, analytics, texts and the
// application. The program installs its set at start-up; a test installs its own (TestServices)
// for as long as it runs, so nothing in the game holds a service of its own.

#include <filesystem>
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace pellora {

class Application;
class IAnalytics;
class Localisation;
class Prefs;

class Services {
public:
    Services(Application& application, Prefs& prefs, IAnalytics& analytics, Localisation& localisation)
        : _application(&application), _prefs(&prefs), _analytics(&analytics), _localisation(&localisation) {}

    Application& GetApplication() const { return *_application; }
    Prefs& GetPrefs() const { return *_prefs; }
    IAnalytics& GetAnalytics() const { return *_analytics; }
    Localisation& GetLocalisation() const { return *_localisation; }
    const std::filesystem::path& DataFolder() const;

    // An application module: game state that lives as long as this set of services (the run of
    // the program, or a test), one value of each type, made on first use. What the rules keep for
    // the whole run goes here rather than into a static, so a new set starts afresh.
    template <typename T>
    T& Module() {
        std::shared_ptr<void>& slot = _modules[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

    // The installed set; a std::logic_error when none is (a program or test that forgot to).
    static Services& Current();
    static bool IsInstalled() { return s_current != nullptr; }

private:
    friend class ScopedServices;

    Application* _application;
    Prefs* _prefs;
    IAnalytics* _analytics;
    Localisation* _localisation;
    std::unordered_map<std::type_index, std::shared_ptr<void>> _modules;

    static Services* s_current;
};

// Installs a set of services while it lives and puts the previous one back afterwards.
class ScopedServices {
public:
    explicit ScopedServices(Services& services) : _previous(Services::s_current) {
        Services::s_current = &services;
    }
    ~ScopedServices() { Services::s_current = _previous; }
    ScopedServices(const ScopedServices&) = delete;
    ScopedServices& operator=(const ScopedServices&) = delete;

private:
    Services* _previous;
};

}  // namespace pellora
