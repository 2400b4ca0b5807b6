#pragma once

// A picture in memory with SDL's software renderer drawing on it: no window, no display, no video
// driver. Tests draw draw lists on it and read the pixels back; tools use it for screenshots of
// frames that never went to a screen. Pixels are addressed as in image files: row 0 is the top.

#include <filesystem>

#include "platform/math/Vec.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace pellora {

class SdlSoftwareCanvas {
public:
    // Throws SdlError when the size is not a sane picture size or SDL cannot make one.
    SdlSoftwareCanvas(int width, int height);
    ~SdlSoftwareCanvas();
    SdlSoftwareCanvas(const SdlSoftwareCanvas&) = delete;
    SdlSoftwareCanvas& operator=(const SdlSoftwareCanvas&) = delete;

    // Lives as long as the canvas; whatever draws with it must go first.
    SDL_Renderer* renderer() const { return _renderer; }
    int width() const { return _width; }
    int height() const { return _height; }

    // Throws std::out_of_range outside the picture.
    Color Pixel(int x, int row) const;
    void SetPixel(int x, int row, Color color);
    // Writes the picture with its alpha as a PNG; false, with the reason logged, on failure.
    bool SavePng(const std::filesystem::path& png) const;

private:
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
    int _width = 0;
    int _height = 0;
};

}  // namespace pellora
