/*
 * Hands a capture request to the drawing backend, or refuses it when none is set.
 */
#include "platform/services/ScreenCapture.h"

namespace pellora {

bool ScreenCapture::SaveNextFrame(const std::filesystem::path& png, std::string* why,
                                  IScreenCaptureBackend::Done done) {
    if (!_backend) {
        if (why) *why = "no screen to capture: frames are not drawn here";
        // done is not called on this path.
        return false;
    }
    _backend->SaveNextFrame(png, std::move(done));
    return true;
}

}  // namespace pellora
