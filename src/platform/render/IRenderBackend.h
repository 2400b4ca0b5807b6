#pragma once

// What draws a frame's DrawList: the desktop window, later a web canvas, or nothing (headless
// runs and tests). The render system hands it the finished list once per frame.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/math/Vec.h"

namespace pellora {

class DrawList;

// A picture read back from drawing: 8-bit RGBA, rows from the top.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

class IRenderBackend {
public:
    virtual ~IRenderBackend() = default;
    virtual void Draw(const DrawList& list) = 0;
    // The sprite's size in pixels, for images that keep their proportions. A backend that cannot
    // tell answers false and such images are stretched over their rectangle.
    virtual bool SpriteSize(const std::string& /*sprite*/, Vec2& /*size*/) const { return false; }

    // Draws a list into a picture of the list's screen size instead of onto the screen, alpha
    // kept (a transparent clear colour leaves transparent pixels). A backend without off-screen
    // targets answers false with the reason in why.
    virtual bool RenderOffscreen(const DrawList& /*list*/, RgbaImage& /*image*/, std::string* why) {
        if (why) *why = "nothing draws pictures here";
        return false;
    }
    // A picture as the bytes of a PNG file (the caller writes them where they belong); false with
    // the reason in why.
    virtual bool EncodePng(const RgbaImage& /*image*/, std::string& /*png*/, std::string* why) {
        if (why) *why = "pictures cannot be written here";
        return false;
    }
    // True when the backend wants the next frame even if it shows nothing new (a picture of it is
    // to be saved). The render system may otherwise leave out frames that repeat the last one.
    virtual bool NeedsFrame() const { return false; }
};

// Draws nothing; counts the frames it was given, so a headless run can tell the frame went by.
class NullRenderBackend : public IRenderBackend {
public:
    void Draw(const DrawList&) override { ++_frames; }
    int frames() const { return _frames; }

private:
    int _frames = 0;
};

}  // namespace pellora
