#pragma once

// "A still picture of the last frame", as the result screens show behind them. A scene module:
// scene.Module<FrameCapture>().CaptureLastFrame(). The backend that draws the frames reads it back
// (the desktop renderer implements IFrameCaptureBackend and registers the picture as a sprite);
// without one, as in headless runs, every capture is an empty picture and the caller shows none.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pellora {

class Scene;

struct CapturedFrame {
    int width = 0;
    int height = 0;
    // 24-bit RGB, rows from the top, width * height * 3 bytes; may be empty when the backend keeps
    // the pixels on its side and only hands out the sprite.
    std::vector<uint8_t> rgb;
    // The sprite an Image can show the picture by; empty for an empty picture.
    std::string spriteName;

    bool empty() const { return spriteName.empty() || width <= 0 || height <= 0; }
};

class IFrameCaptureBackend {
public:
    virtual ~IFrameCaptureBackend() = default;
    // Reads the last completely drawn frame; spriteName is the sprite to register it under.
    virtual CapturedFrame CaptureLastFrame(const std::string& spriteName) = 0;
};

class FrameCapture {
public:
    // Every capture replaces the previous picture under this sprite name.
    static constexpr const char* CAPTURED_FRAME_SPRITE = "CapturedFrame";

    explicit FrameCapture(Scene&) {}

    void SetBackend(std::shared_ptr<IFrameCaptureBackend> backend) { _backend = std::move(backend); }
    bool HasBackend() const { return _backend != nullptr; }

    // The last drawn frame, or an empty picture without a backend.
    const CapturedFrame& CaptureLastFrame();
    const CapturedFrame& LastCapture() const { return _last; }
    int CaptureCount() const { return _captureCount; }

private:
    std::shared_ptr<IFrameCaptureBackend> _backend;
    CapturedFrame _last;
    int _captureCount = 0;
};

}  // namespace pellora
