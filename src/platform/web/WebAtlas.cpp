/*
 * Turns manifest.json into a table from sprite name to rectangle and sends each usable page to the
 * browser to decode. The constructor does all the work, pages before sprites, because ReadRect
 * checks each rectangle against the size of its page. An unreadable or malformed manifest leaves
 * the table empty and _loaded false, while one damaged entry costs only that page or sprite. Find
 * then just looks names up.
 */
#include "platform/web/WebAtlas.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/core/Log.h"
#include "platform/storage/FileIO.h"
#include "platform/web/WebPage.h"

namespace pellora {

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

constexpr const char* PLAIN_SHAPES = "; sprites draw as plain shapes";

// A page's size in pixels. It stays 0 x 0 for an unusable atlas entry, which makes ReadRect refuse
// every sprite placed on it.
struct Page {
    float width = 0.0f;
    float height = 0.0f;
};

// Writes out only when the whole record passes, so a false result leaves it untouched. A record
// that is not an object finds neither key and fails the same way.
bool ReadRect(const json& record, const std::vector<Page>& pages, WebSprite& out) {
    const auto a = record.find("atlas");
    const auto r = record.find("rect");
    if (a == record.end() || !a->is_number_integer() || r == record.end() || !r->is_array() || r->size() != 4)
        return false;
    const int64_t page = a->get<int64_t>();
    if (page < 0 || static_cast<size_t>(page) >= pages.size()) return false;
    float v[4];
    for (size_t i = 0; i < 4; ++i) {
        if (!(*r)[i].is_number()) return false;
        v[i] = (*r)[i].get<float>();
        if (!std::isfinite(v[i])) return false;
    }
    const Page& p = pages[static_cast<size_t>(page)];
    // The rectangle may touch the page's edge but not cross it: on a page 1024 wide, x 1000 with
    // width 24 ends at 1024 and passes, while width 25 fails.
    if (v[2] <= 0.0f || v[3] <= 0.0f || v[0] < 0.0f || v[1] < 0.0f || v[0] + v[2] > p.width ||
        v[1] + v[3] > p.height)
        return false;
    out = {static_cast<int>(page), v[0], v[1], v[2], v[3], p.width, p.height};
    return true;
}

}  // namespace

WebAtlas::WebAtlas(const fs::path& folder) {
    const fs::path manifestPath = folder / "manifest.json";
    std::string text, error;
    const ReadStatus status = FileIO::ReadText(manifestPath, text, error);
    if (status != ReadStatus::Ok) {
        Log::Error("Art: " +
                   (status == ReadStatus::Missing ? "no sprite manifest at \"" + manifestPath.string() + "\""
                                                  : error) +
                   PLAIN_SHAPES);
        return;
    }
    // The false turns parse exceptions off: malformed text gives a discarded value, which is not
    // an object and so ends in the error below.
    const json manifest = json::parse(text, nullptr, false);
    const auto atlases = manifest.is_object() ? manifest.find("atlases") : manifest.end();
    const auto sprites = manifest.is_object() ? manifest.find("sprites") : manifest.end();
    if (!manifest.is_object() || atlases == manifest.end() || !atlases->is_array() ||
        sprites == manifest.end() || !sprites->is_object()) {
        Log::Error("Art: \"" + manifestPath.string() + "\" is not a sprite manifest" + PLAIN_SHAPES);
        return;
    }
    // Means that the manifest had both sections; damaged pages or sprites found later do not clear
    // it.
    _loaded = true;
    std::vector<Page> pages;
    for (const json& entry : *atlases) {
        Page page;
        const auto file = entry.is_object() ? entry.find("file") : entry.end();
        const fs::path name =
            file != entry.end() && file->is_string() ? fs::path(file->get<std::string>()) : fs::path();
        const auto w = entry.is_object() ? entry.find("width") : entry.end();
        const auto h = entry.is_object() ? entry.find("height") : entry.end();
        // Only a plain file name beside the manifest: the manifest does not get to point elsewhere.
        if (name.empty() || name != name.filename() || name == "." || name == ".." || w == entry.end() ||
            h == entry.end() || !w->is_number_integer() || !h->is_number_integer() ||
            w->get<int64_t>() <= 0 || h->get<int64_t>() <= 0) {
            Log::Error("Art: atlas " + std::to_string(pages.size()) + " in \"" + manifestPath.string() +
                       "\" has no usable file or size; its sprites draw as plain shapes");
        } else {
            page = {static_cast<float>(w->get<int64_t>()), static_cast<float>(h->get<int64_t>())};
            WebPage::LoadAtlasPage(static_cast<int>(pages.size()), (folder / name).string());
        }
        // Pushed even when unusable, because sprites name pages by position: if entry 0 is bad,
        // entry 1 must still be page 1, both here and as the texture number given to
        // LoadAtlasPage.
        pages.push_back(page);
    }
    int damaged = 0;
    for (const auto& [name, record] : sprites->items()) {
        WebSprite sprite;
        if (ReadRect(record, pages, sprite))
            _sprites.emplace(name, sprite);
        else
            ++damaged;
    }
    if (damaged > 0)
        Log::Error("Art: " + std::to_string(damaged) + " sprite record(s) in \"" + manifestPath.string() +
                   "\" are damaged and draw as plain shapes");
}

// Gives nullptr for unknown names and for records dropped as damaged. The pointer leads into
// _sprites, so it must not outlive the atlas.
const WebSprite* WebAtlas::Find(const std::string& name) const {
    const auto it = _sprites.find(name);
    return it == _sprites.end() ? nullptr : &it->second;
}

}  // namespace pellora
