#include "platform/services/FrameCapture.h"

namespace pellora {

const CapturedFrame& FrameCapture::CaptureLastFrame() {
    ++_captureCount;
    _last = _backend ? _backend->CaptureLastFrame(CAPTURED_FRAME_SPRITE) : CapturedFrame{};
    // A backend that could not read the frame must not leave half a picture for the caller to show.
    if (_last.width <= 0 || _last.height <= 0) _last = CapturedFrame{};
    return _last;
}

}  // namespace pellora
