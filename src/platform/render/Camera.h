#pragma once

// The orthographic camera and the screen it shows on.
//
// Screen: the size of the drawable area in pixels and its density, kept per scene and set by the
// backend (the desktop window on every resize; the headless backend uses 1280x720 at 96 dpi until
// told otherwise). Cameras and screen-space canvases read it.
//
// Camera: looks along +z at its object's x and y; orthographicSize is half the visible height in
// world units, and the visible width follows from the screen's aspect. Screen points are in
// pixels with y up from the bottom edge: (0, 0) is the bottom-left corner of the view and
// (pixelWidth, pixelHeight) the top-right. A rotation of the camera's object about z turns the
// view with it.

#include <functional>
#include <optional>
#include <utility>
#include "platform/core/Component.h"
#include "platform/math/Vec.h"

namespace pellora {

class Scene;

class Screen {
public:
    explicit Screen(Scene&) {}

    static constexpr int DEFAULT_WIDTH = 1280;
    static constexpr int DEFAULT_HEIGHT = 720;
    static constexpr float DEFAULT_DPI = 96.0f;

    int width() const { return _width; }
    int height() const { return _height; }
    float dpi() const { return _dpi; }
    // Sizes below one pixel are raised to one: a minimised window must not divide by zero.
    void SetResolution(int width, int height);
    // A density of 0 or less means "unknown" and falls back to the default.
    void SetDpi(float dpi);
    // The game asks for full screen or a window; the window backend takes the request on its next
    // frame (a headless run has nobody to take it and the request just stays).
    void RequestFullScreen(bool fullScreen) { _fullScreenRequest = fullScreen; }
    std::optional<bool> TakeFullScreenRequest() { return std::exchange(_fullScreenRequest, std::nullopt); }
    std::optional<bool> PendingFullScreenRequest() const { return _fullScreenRequest; }
    // The window was switched by its own key (F11), not by a request: the input system passes on
    // what the window backend reports, and the listener lets the game keep its stored setting in
    // step. One listener; a new one replaces the old.
    void ReportFullScreen(bool fullScreen) {
        if (_fullScreenListener) _fullScreenListener(fullScreen);
    }
    void SetFullScreenListener(std::function<void(bool)> listener) {
        _fullScreenListener = std::move(listener);
    }

private:
    int _width = DEFAULT_WIDTH;
    int _height = DEFAULT_HEIGHT;
    float _dpi = DEFAULT_DPI;
    std::optional<bool> _fullScreenRequest;
    std::function<void(bool)> _fullScreenListener;
};

class Camera : public Component {
public:
    float orthographicSize = 5.0f;
    Color backgroundColor = Color::Black();
    // Among several cameras the render backend draws the lower depth first.
    int depth = 0;

    int pixelWidth() const;
    int pixelHeight() const;
    float dpi() const;
    // Width over height of the view.
    float aspect() const;
    // World units per screen pixel (the same along both axes).
    float worldUnitsPerPixel() const;

    // The screen point's z is a distance along the view: the result lies at the camera's z plus it.
    Vec3 ScreenToWorldPoint(Vec3 screenPoint) const;
    // The result's z is the world point's distance in front of the camera.
    Vec3 WorldToScreenPoint(Vec3 worldPoint) const;

    // The first active and enabled camera tagged "MainCamera", else the first active and enabled
    // camera, in creation order; nullptr when there is none.
    static Camera* main(Scene& scene);
    // The main camera's rotation (0 without one): how far the picture of the world is turned.
    static float ViewRotation(Scene& scene);
    static constexpr const char* MAIN_CAMERA_TAG = "MainCamera";
};

}  // namespace pellora
