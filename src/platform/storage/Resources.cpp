/*
 * Turns resource names into paths under one shared root folder and reads the files there as text.
 * PathOf checks the name before joining it to the root; loading and existence checks both go
 * through it.
 */
#include "platform/storage/Resources.h"

#include <fstream>
#include <sstream>

#include "platform/storage/AssetFolder.h"

namespace pellora {

namespace {

std::filesystem::path& RootRef() {
    // Where nothing is found, the first place looked at, so that missing files name it; the
    // program's entry says so up front.
    static std::filesystem::path root = [] {
        // Runs once, on the first use of the root, even if that use is SetRoot, which then
        // replaces the result.
        AssetFolderSearch search = AssetFolder::Find();
        return search.folder ? *search.folder : AssetFolder::Candidates(AssetFolder::ProgramFile()).front();
    }();
    return root;
}

bool IsSafeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
    std::filesystem::path p{std::string(name)};
    // Whole path parts are compared: "a..b" passes, "a/../b" does not.
    for (auto& part : p)
        if (part == "..") return false;
    return true;
}

}  // namespace

const std::filesystem::path& Resources::Root() { return RootRef(); }

void Resources::SetRoot(std::filesystem::path root) { RootRef() = std::move(root); }

std::filesystem::path Resources::PathOf(std::string_view name, std::string_view extension) {
    if (!IsSafeName(name))
        throw ResourceError("resource \"" + std::string(name) + "\": not a valid resource name");
    // The extension is appended, not substituted, so "v1.2" becomes "v1.2.json".
    return Root() / (std::string(name) + std::string(extension));
}

std::string Resources::LoadText(std::string_view name, std::string_view extension) {
    auto path = PathOf(name, extension);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        throw ResourceError("resource \"" + std::string(name) + "\" not found (" + path.string() + ")");
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A file that cannot be opened ends up here. An empty one sets the fail bit on text, not on
    // in, and loads as an empty string.
    if (!in && !in.eof())
        throw ResourceError("resource \"" + std::string(name) + "\" could not be read (" + path.string() +
                            ")");
    return text.str();
}

bool Resources::Exists(std::string_view name, std::string_view extension) {
    // PathOf throws on a bad name; checking first makes the answer false instead.
    if (!IsSafeName(name)) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(PathOf(name, extension), ec);
}

}  // namespace pellora
