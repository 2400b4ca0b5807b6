#pragma once

// What draws a frame's DrawList: the desktop window, later a web canvas, or nothing (headless
// runs and tests). The render system hands it the finished list once per frame.

#include <string>

#include "platform/math/Vec.h"

namespace pellora {

class DrawList;

class IRenderBackend {
public:
    virtual ~IRenderBackend() = default;
    virtual void Draw(const DrawList& list) = 0;
    // The sprite's size in pixels, for images that keep their proportions. A backend that cannot
    // tell answers false and such images are stretched over their rectangle.
    virtual bool SpriteSize(const std::string& /*sprite*/, Vec2& /*size*/) const { return false; }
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
