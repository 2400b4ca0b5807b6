#pragma once

// The services of a real run of the program: the data folder and language from the command line
// and the environment, the progress store in that folder, analytics as JSON lines beside it, and
// the texts of the player's language. Installed as the current services while it lives.

#include "platform/services/Application.h"
#include "platform/services/JsonLinesAnalytics.h"
#include "platform/services/Localisation.h"
#include "platform/services/Services.h"
#include "platform/storage/Prefs.h"

namespace pellora {

class StandardServices {
public:
    explicit StandardServices(const ApplicationOptions& options = {});
    StandardServices(const StandardServices&) = delete;
    StandardServices& operator=(const StandardServices&) = delete;

    Services& Context() { return _services; }
    Application& GetApplication() { return _application; }

private:
    // Declaration order is construction order: the folder is known before the store opens it.
    Application _application;
    Prefs _prefs;
    JsonLinesAnalytics _analytics;
    Localisation _localisation;
    Services _services;
    ScopedServices _installed;
};

}  // namespace pellora
