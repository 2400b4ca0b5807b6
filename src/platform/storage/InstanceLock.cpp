#include "platform/storage/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace pellora {

InstanceLock::InstanceLock(const std::filesystem::path& folder) {
#if !defined(__EMSCRIPTEN__)
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    if (made) return;
    // The file only carries the lock and stays empty; a link planted at its name is not followed.
    _fd =
        ::open((folder / FILE_NAME).c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (_fd < 0) return;
    if (::flock(_fd, LOCK_EX | LOCK_NB) == 0) return;
    _shared = errno == EWOULDBLOCK;
    ::close(_fd);
    _fd = -1;
#else
    (void)folder;
#endif
}

InstanceLock::~InstanceLock() {
    if (_fd >= 0) ::close(_fd);
}

}  // namespace pellora
