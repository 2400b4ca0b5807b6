/*
 * Turns resource names into paths under one shared root folder and reads the text found there.
 * LoadText and Exists both build their path through PathOf, so the same name check covers both. A
 * refused name throws from PathOf and LoadText, while Exists answers false.
 */
#include "platform/storage/Resources.h"

#include "platform/core/Printable.h"
#include "platform/storage/AssetFolder.h"
#include "platform/storage/FileIO.h"

namespace pellora {

namespace {

std::filesystem::path& RootRef() {
    // Where nothing is found, the first place looked at, so that missing files name it; the
    // program's entry says so up front.
    static std::filesystem::path root = [] {
        // The search runs once, on the first call, even when that call comes from SetRoot.
        AssetFolderSearch search = AssetFolder::Find();
        return search.folder ? *search.folder : AssetFolder::Candidates(AssetFolder::ProgramFile()).front();
    }();
    return root;
}

bool IsSafeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
    std::filesystem::path p{std::string(name)};
    // Whole path parts are compared, so "a/../b" is refused but "a..b" passes.
    for (auto& part : p)
        if (part == "..") return false;
    return true;
}

}  // namespace

const std::filesystem::path& Resources::Root() { return RootRef(); }

void Resources::SetRoot(std::filesystem::path root) { RootRef() = std::move(root); }

std::filesystem::path Resources::PathOf(std::string_view name, std::string_view extension) {
    if (!IsSafeName(name))
        throw ResourceError("resource \"" + Printable(name) + "\": not a valid resource name");
    // The extension is appended, not swapped in: "v1.2" becomes "v1.2.json".
    return Root() / (std::string(name) + std::string(extension));
}

std::string Resources::LoadText(std::string_view name, std::string_view extension) {
    auto path = PathOf(name, extension);
    std::string text, error;
    switch (FileIO::ReadText(path, text, error)) {
        case ReadStatus::Ok:
            return text;
        case ReadStatus::Missing:
            throw ResourceError("resource \"" + Printable(name) + "\" not found (" + OneLine(path.string()) +
                                ")");
        case ReadStatus::Failed:
            break;
    }
    throw ResourceError("resource \"" + Printable(name) + "\" could not be read: " + error);
}

bool Resources::Exists(std::string_view name, std::string_view extension) {
    // Checked first because PathOf would throw on such a name.
    if (!IsSafeName(name)) return false;
    std::error_code ec;
    // Passing ec makes a failed file query return false instead of throwing.
    return std::filesystem::is_regular_file(PathOf(name, extension), ec);
}

}  // namespace pellora
