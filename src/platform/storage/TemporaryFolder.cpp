/*
 * Creates a uniquely named folder on construction and deletes it with its contents on destruction.
 */
#include "platform/storage/TemporaryFolder.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace pellora {

namespace fs = std::filesystem;

TemporaryFolder::TemporaryFolder(std::string_view prefix) {
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / (std::string(prefix) + "-XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    // mkdtemp replaces the X characters in place, so it needs a writable buffer ending in zero.
    name.push_back('\0');
    if (!::mkdtemp(name.data()))
        throw std::runtime_error("cannot create a temporary folder in \"" + base.string() +
                                 "\": " + std::strerror(errno));
    _path = name.data();
}

TemporaryFolder::~TemporaryFolder() {
    // Tests may have taken permissions away; give them back so everything can be removed.
    std::error_code ec;
    fs::permissions(_path, fs::perms::owner_all, fs::perm_options::add, ec);
    for (auto it = fs::recursive_directory_iterator(_path, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // Permissions are added before the iterator steps into the folder. symlink_status does not
        // follow links, so a linked folder elsewhere keeps its own permissions.
        if (fs::is_directory(it->symlink_status(ec)))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    // The error code overload reports failure without throwing out of the destructor.
    fs::remove_all(_path, ec);
}

}  // namespace pellora
