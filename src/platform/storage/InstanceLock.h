#pragma once

// Tells a window game that another one keeps the same data folder (the game open twice, the
// editor beside it): each holds an advisory lock on "game.lock" in the folder while it runs, and
// the second finds it held. Their progress is merged on every save (see Prefs); this only lets
// the player know. The system drops the lock with the program, however it ends.

#include <filesystem>

namespace pellora {

class InstanceLock {
public:
    static constexpr const char* FILE_NAME = "game.lock";

    // Takes the lock in folder (made when missing); a folder where no lock can be taken counts
    // as not shared.
    explicit InstanceLock(const std::filesystem::path& folder);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Another program held the lock when this one asked for it.
    bool Shared() const { return _shared; }

private:
    int _fd = -1;
    bool _shared = false;
};

}  // namespace pellora
