/*
 * Compares the store's count of failure spells with the last one seen, and shows a line only when
 * it has changed.
 */
#include "ui/SaveFailureNotice.h"

#include "platform/storage/Prefs.h"
#include "ui/NoticeLine.h"

namespace pellora {

std::string SaveFailureNotice::Text(const Prefs& prefs) {
    return "Progress cannot be saved in " + prefs.FilePath().parent_path().string() + " (" +
           prefs.SaveError() + "); what you win now is kept only until the game closes";
}

void SaveFailureNotice::Check(Scene& scene, const Prefs& prefs) {
    const uint64_t spells = prefs.SaveFailureSpells();
    if (spells == _spellsTold) return;
    // Recorded before IsSaved is asked, so a spell already over by now is never announced.
    _spellsTold = spells;
    if (!prefs.IsSaved()) NoticeLine::Show(scene, Text(prefs));
}

}  // namespace pellora
