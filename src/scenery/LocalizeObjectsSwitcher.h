#pragma once

// Shows the one of several objects that suits the player's language, when it starts: the object
// of the first pair for that language replaces the main one; with no pair for it the main one
// stays.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pellora {

class GameObject;

struct LanguageObjectPair {
    std::string Language;  // as the texts name it: "en", "ru"
    Ref<GameObject> Object;
};

class LocalizeObjectsSwitcher : public Component {
public:
    void SetMain(GameObject* main) { _main = main; }
    void SetPairs(std::vector<LanguageObjectPair> pairs) { _pairs = std::move(pairs); }

protected:
    void Start() override;

private:
    Ref<GameObject> _main;
    std::vector<LanguageObjectPair> _pairs;
};

}  // namespace pellora
