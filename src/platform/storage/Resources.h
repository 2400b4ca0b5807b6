#pragma once

// Text assets by name: "Levels/12" is Levels/12.json in the game's files. Their folder is the one
// AssetFolder finds unless SetRoot names another; the art and the sounds lie in it too.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace pellora {

// A resource that is missing or cannot be read; the message names it.
class ResourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Resources {
public:
    // The folder that holds the assets.
    static const std::filesystem::path& Root();
    static void SetRoot(std::filesystem::path root);

    // The file behind a resource name. Names are relative, with '/' between folders; a name that
    // would leave the assets folder (absolute, or with "..") is refused.
    static std::filesystem::path PathOf(std::string_view name, std::string_view extension = ".json");

    // Whole text of a resource; ResourceError naming the resource when it is missing or unreadable.
    static std::string LoadText(std::string_view name, std::string_view extension = ".json");
    static bool Exists(std::string_view name, std::string_view extension = ".json");
};

}  // namespace pellora
