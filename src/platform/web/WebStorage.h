#pragma once

// Lasting files in the browser: the data folder is emscripten's IndexedDB file system, mounted
// and read back by the page before the game starts (web/pellora.js). Files are written to memory
// first; this hooks the engine's file writes so each one is followed by a copy to IndexedDB, so
// progress survives a closed tab. A damaged progress file is handled by Prefs as on the desktop
// (kept aside under a new name, never overwritten); the copy keeps that file too.

#include <filesystem>

namespace pellora::WebStorage {

// From now on every successful write under folder is copied to IndexedDB.
void SyncWritesUnder(const std::filesystem::path& folder);

}  // namespace pellora::WebStorage
