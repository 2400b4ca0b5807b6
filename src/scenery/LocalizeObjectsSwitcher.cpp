/*
 * Makes its choice once, at start, by exact comparison of language names; without installed
 * services both sides keep their state.
 */
#include "scenery/LocalizeObjectsSwitcher.h"

#include "platform/core/GameObject.h"
#include "platform/services/Localisation.h"
#include "platform/services/Services.h"

namespace pellora {

void LocalizeObjectsSwitcher::Start() {
    if (!Services::IsInstalled()) return;
    const std::string& language = Services::Current().GetLocalisation().Language();
    for (const LanguageObjectPair& pair : _pairs) {
        if (pair.Language != language) continue;
        // The two references are checked separately, so the main object is hidden even if the
        // pair's object is gone.
        if (GameObject* object = pair.Object.Get()) object->SetActive(true);
        if (GameObject* main = _main.Get()) main->SetActive(false);
        return;
    }
}

}  // namespace pellora
