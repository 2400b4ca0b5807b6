#pragma once

// Tells the player when progress cannot be saved (a read-only or full data folder): the store
// only logs, and a player could otherwise play an hour and find nothing kept. Once for each spell
// of failures: again only after a save has worked and a later one failed anew.

#include <cstdint>
#include <string>

namespace pellora {

class Prefs;
class Scene;

class SaveFailureNotice {
public:
    // Shows the notice when saving has started to fail since the last call. Call once a frame.
    void Check(Scene& scene, const Prefs& prefs);

    static std::string Text(const Prefs& prefs);

private:
    uint64_t _spellsTold = 0;
};

}  // namespace pellora
