// SdlRenderBackend's pictures drawn off the window: a frame into a texture, read back as RGBA or
// encoded as a PNG, the last frame kept as a sprite, a frame saved on request.

#include <SDL.h>
#include <SDL_image.h>

#include <string>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/core/Printable.h"
#include "platform/sdl/SdlAtlas.h"
#include "platform/sdl/SdlRenderBackend.h"
#include "platform/storage/FileIO.h"

namespace pellora {

namespace fs = std::filesystem;

namespace {

// Off-screen pictures beyond this many pixels a side are refused rather than tried.
constexpr int MAX_TARGET_SIZE = 8192;

}  // namespace

SDL_Texture* SdlRenderBackend::DrawIntoTexture(const DrawList& list, int width, int height,
                                               std::string* why) {
    auto fail = [why](const std::string& reason) -> SDL_Texture* {
        if (why) *why = reason;
        return nullptr;
    };
    if (!_renderer) return fail("there is no renderer");
    if (width <= 0 || height <= 0 || width > MAX_TARGET_SIZE || height > MAX_TARGET_SIZE)
        return fail("a picture of " + std::to_string(width) + "x" + std::to_string(height) +
                    " pixels cannot be made");
    SDL_Texture* target =
        SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!target)
        return fail(std::string("the renderer cannot make an off-screen picture (") + SDL_GetError() + ")");
    SDL_Texture* previous = SDL_GetRenderTarget(_renderer);
    if (SDL_SetRenderTarget(_renderer, target) != 0) {
        const std::string reason =
            std::string("the renderer cannot draw off screen (") + SDL_GetError() + ")";
        SDL_DestroyTexture(target);
        return fail(reason);
    }
    DrawWholeList(list, height);
    SDL_SetRenderTarget(_renderer, previous);
    return target;
}

bool SdlRenderBackend::RenderOffscreen(const DrawList& list, RgbaImage& image, std::string* why) {
    const int width = list.screenWidth, height = list.screenHeight;
    SDL_Texture* target = DrawIntoTexture(list, width, height, why);
    if (!target) return false;
    image.width = width;
    image.height = height;
    image.rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    SDL_Texture* previous = SDL_GetRenderTarget(_renderer);
    SDL_SetRenderTarget(_renderer, target);
    const bool read =
        SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), width * 4) == 0;
    if (!read && why) *why = std::string("the picture's pixels cannot be read (") + SDL_GetError() + ")";
    SDL_SetRenderTarget(_renderer, previous);
    SDL_DestroyTexture(target);
    if (!read) image = RgbaImage{};
    return read;
}

namespace {

// An SDL stream that collects what is written to it, so that SDL_image's encoder can write into
// memory: the file itself is written by the storage layer, which knows how to do it safely.
SDL_RWops* MemoryWriter(std::string& bytes) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &bytes;
    rw->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
    };
    rw->seek = [](SDL_RWops* self, Sint64, int whence) -> Sint64 {
        // Only asked where the stream stands; the encoder writes straight through.
        if (whence != RW_SEEK_CUR) return SDL_SetError("the picture's stream only appends");
        return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(self->hidden.unknown.data1)
            ->append(static_cast<const char*>(data), size * count);
        return count;
    };
    rw->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
}

}  // namespace

bool SdlRenderBackend::EncodePng(const RgbaImage& image, std::string& png, std::string* why) {
    auto fail = [why](const std::string& reason) {
        if (why) *why = reason;
        return false;
    };
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4)
        return fail("the picture is empty or damaged");
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width, image.height,
                                           32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return fail(SDL_GetError());
    png.clear();
    SDL_RWops* out = MemoryWriter(png);
    const bool encoded = out && IMG_SavePNG_RW(surface, out, 1) == 0;
    SDL_FreeSurface(surface);
    if (!encoded) {
        png.clear();
        return fail(out ? IMG_GetError() : SDL_GetError());
    }
    return true;
}

CapturedFrame SdlRenderBackend::CaptureLastFrame(const std::string& spriteName) {
    if (!_renderer || !_lastDrawn) return {};
    // The last list drawn again, off screen: an accelerated renderer's screen is undefined once
    // presented. The pixels then go into a plain texture, which every renderer can draw from
    // (the software one cannot sample a render target reliably).
    const DrawList& list = *_lastDrawn;
    int width = list.screenWidth, height = list.screenHeight;
    if (width <= 0 || height <= 0) SDL_GetRendererOutputSize(_renderer, &width, &height);
    std::string why;
    SDL_Texture* target = DrawIntoTexture(list, width, height, &why);
    if (!target) {
        Log::Error("The last frame cannot be kept as a picture: " + why);
        return {};
    }
    CapturedFrame frame;
    frame.width = width;
    frame.height = height;
    frame.rgb.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 3, 0);
    SDL_Texture* previous = SDL_GetRenderTarget(_renderer);
    SDL_SetRenderTarget(_renderer, target);
    const bool read =
        SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGB24, frame.rgb.data(), width * 3) == 0;
    SDL_SetRenderTarget(_renderer, previous);
    SDL_DestroyTexture(target);
    SDL_Surface* surface = read ? SDL_CreateRGBSurfaceWithFormatFrom(frame.rgb.data(), width, height, 24,
                                                                     width * 3, SDL_PIXELFORMAT_RGB24)
                                : nullptr;
    SDL_Texture* picture = surface ? SDL_CreateTextureFromSurface(_renderer, surface) : nullptr;
    if (surface) SDL_FreeSurface(surface);
    if (!picture) {
        Log::Error(std::string("The last frame cannot be kept as a picture: ") + SDL_GetError());
        return {};
    }
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
    _atlas->SetTextureSprite(spriteName, picture, width, height);
    // The sprite may have been asked for before it existed; look it up afresh.
    _slots.clear();
    frame.spriteName = spriteName;
    return frame;
}

bool SdlRenderBackend::SaveFrame(const fs::path& png, fs::path* written) {
    if (!_renderer) {
        Log::Error("Cannot save the frame as \"" + png.string() + "\": there is no renderer");
        return false;
    }
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(_renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
        Log::Error("Cannot save the frame as \"" + png.string() + "\": the renderer has no picture (" +
                   SDL_GetError() + ")");
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    if (!surface) {
        Log::Error("Cannot save the frame as \"" + png.string() + "\": " + SDL_GetError());
        return false;
    }
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGB24, surface->pixels, surface->pitch) !=
        0) {
        Log::Error("Cannot save the frame as \"" + png.string() +
                   "\": the renderer's pixels cannot be read (" + SDL_GetError() + ")");
        SDL_FreeSurface(surface);
        return false;
    }
    // Encoded in memory and written as a new file: never over an earlier picture, nor through a
    // link planted at its name.
    std::string bytes;
    SDL_RWops* out = MemoryWriter(bytes);
    const bool encoded = out && IMG_SavePNG_RW(surface, out, 1) == 0;
    SDL_FreeSurface(surface);
    if (!encoded) {
        Log::Error("Cannot save the frame as \"" + OneLine(png.string()) + "\": " + IMG_GetError());
        return false;
    }
    fs::path name;
    if (IoResult saved = FileIO::CreateNew(png, bytes, name); !saved) {
        Log::Error("Cannot save the frame: " + saved.error);
        return false;
    }
    if (written) *written = name;
    return true;
}

}  // namespace pellora
