/*
 * Builds a test's services over a temporary folder and installs them; the store can then be
 * reopened from that folder.
 */
#include "platform/services/TestServices.h"

namespace pellora {

TestServices::TestServices(const std::string& language)
    : _folder("pellora-test"),
      _application(_folder.Path(), language),
      _prefs(std::make_unique<Prefs>(_folder.Path())),
      _localisation(language),
      _services(_application, *_prefs, _analytics, _localisation),
      _installed(_services) {}

Prefs& TestServices::RestartPrefs() {
    _prefs.reset();
    _prefs = std::make_unique<Prefs>(_folder.Path());
    // Assigned in place, so the installed pointer stays good, while modules start afresh.
    _services = Services(_application, *_prefs, _analytics, _localisation);
    return *_prefs;
}

}  // namespace pellora
