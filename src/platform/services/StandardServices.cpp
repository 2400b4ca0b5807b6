#include "platform/services/StandardServices.h"

namespace pellora {

namespace {

// Created before the store opens so that a missing folder is reported once, here, by name.
const Application& WithDataFolder(const Application& application) {
    application.EnsureDataFolder();
    return application;
}

}  // namespace

StandardServices::StandardServices(const ApplicationOptions& options)
    : _application(options),
      _prefs(WithDataFolder(_application).DataFolder()),
      _analytics(_application.DataFolder()),
      _localisation(_application.SystemLanguage()),
      _services(_application, _prefs, _analytics, _localisation),
      _installed(_services) {}

}  // namespace pellora
