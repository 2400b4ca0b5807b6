#pragma once

// The sprite atlas as the browser build sees it: the art tool's manifest.json read from the
// packed files, each sprite's rectangle on its page, and the pages handed to the page's WebGL
// module to decode. A damaged or missing manifest is reported once and every sprite then draws as
// a plain shape, as on the desktop.

#include <filesystem>
#include <string>
#include <unordered_map>

namespace pellora {

struct WebSprite {
    int page = 0;
    float x = 0.0f;  // pixels from the page's top-left
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    float pageWidth = 1.0f;
    float pageHeight = 1.0f;
};

class WebAtlas {
public:
    explicit WebAtlas(const std::filesystem::path& folder);

    const WebSprite* Find(const std::string& name) const;
    bool loaded() const { return _loaded; }

private:
    std::unordered_map<std::string, WebSprite> _sprites;
    bool _loaded = false;
};

}  // namespace pellora
