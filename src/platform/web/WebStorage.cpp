/*
 * Asks the page to sync its files whenever a changed file lies inside the given folder.
 */
#include "platform/web/WebStorage.h"

#include <string>

#include "platform/storage/FileIO.h"
#include "platform/web/WebPage.h"

namespace pellora::WebStorage {

void SyncWritesUnder(const std::filesystem::path& folder) {
    const std::string prefix = folder.lexically_normal().string();
    FileIO::SetChangeListener([prefix](const std::filesystem::path& file) {
        const std::string path = file.lexically_normal().string();
        // The slash test keeps out siblings: for /data, /data/a matches but /database/a does not.
        if (path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0 &&
            path[prefix.size()] == '/')
            WebPage::SyncFiles();
    });
}

}  // namespace pellora::WebStorage
