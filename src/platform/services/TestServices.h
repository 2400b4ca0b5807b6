#pragma once

// A throw-away set of services for one test: a fresh temporary data folder (removed afterwards),
// the progress store in it, analytics recorded in memory, English texts, and an application that
// never looks at the environment. Installed as the current services while it lives.
//
//   TestServices services;
//   GameData::SetData(DataKey::CrystalsCount, 5);
//   services.RestartPrefs();  // as if the program had been run again

#include <memory>
#include <string>

#include "platform/services/AnalyticsRecorder.h"
#include "platform/services/Application.h"
#include "platform/services/Localisation.h"
#include "platform/services/Services.h"
#include "platform/storage/Prefs.h"
#include "platform/storage/TemporaryFolder.h"

namespace pellora {

class TestServices {
public:
    explicit TestServices(const std::string& language = Localisation::FALLBACK_LANGUAGE);
    TestServices(const TestServices&) = delete;
    TestServices& operator=(const TestServices&) = delete;

    const std::filesystem::path& DataFolder() const { return _folder.Path(); }
    Application& GetApplication() { return _application; }
    Prefs& GetPrefs() { return *_prefs; }
    AnalyticsRecorder& Analytics() { return _analytics; }
    Localisation& GetLocalisation() { return _localisation; }
    Services& Context() { return _services; }

    // Drops the store and opens it again from the data folder, as the next run of the program
    // would. References to the old store are no longer valid.
    Prefs& RestartPrefs();

private:
    TemporaryFolder _folder;
    Application _application;
    std::unique_ptr<Prefs> _prefs;
    AnalyticsRecorder _analytics;
    Localisation _localisation;
    Services _services;
    ScopedServices _installed;
};

}  // namespace pellora
