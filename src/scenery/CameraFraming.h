#pragma once

// Frames the level in the game camera and zooms it. The level opens whole, centred in the part of
// the screen that the HUD leaves free, as large as fits with half a cell of margin; a level too big
// to show whole at a comfortable cell size opens on its first start point at the fixed width rule
// (MyCameraWidthScale) instead. The mouse wheel (about the pointer), the +/- keys and a two-finger
// pinch zoom between that opening view and a close-up. After every zoom the pan bounds of the
// camera's MoveByDrag are set so the level stays on screen with no more than the margin of empty
// space around it. A change of the screen's size or shape frames the level again.
//
// The free part of the screen is the largest rectangle that none of the HUD blocks handed in
// covers (their laid-out screen rectangles), so a changed HUD reframes by itself.
//
// On a screen taller than wide the camera turns a quarter (the level's left edge at the top of the
// screen) whenever the level shows larger that way: a wide level then runs down a phone held
// upright. Everything below works in the view's own axes (x to the right of the screen, y up it)
// and turns the result into the world's only where it sets the camera.

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Rect.h"
#include "platform/math/Vec.h"

namespace pellora {

class Camera;
class MoveByDrag;
class RectTransform;

class CameraFraming : public Component {
public:
    // Empty space around the level, in cells.
    static constexpr float MARGIN = 0.5f;
    // Below this many pixels a cell (a share of the screen's shorter side) the level is too big
    // to open whole. Low enough that the largest campaign levels open whole on a square desktop
    // window beside the HUD; the wheel or a pinch brings them closer.
    static constexpr float COMFORTABLE_CELL_SHARE = 1.0f / 40.0f;
    // The closest zoom: a cell is this share of the shorter side.
    static constexpr float CLOSE_UP_CELL_SHARE = 1.0f / 6.0f;
    // Zoom per wheel notch and per key press; keys held repeat every frame at a slower rate.
    static constexpr float WHEEL_STEP = 1.15f;
    static constexpr float KEY_STEP = 1.25f;
    // The camera's rotation when it turns the level on a tall screen.
    static constexpr float TURN_DEGREES = 90.0f;

    // What the opening view of a level is for a screen: camera centre and orthographic size.
    struct View {
        Vec2 position{};
        float orthographicSize = 5.0f;
        bool whole = true;  // false: too big, opened on the start point
    };

    // The rectangle of the screen that no block overlaps and that shows the level (columns, rows)
    // largest; the whole screen when there are no blocks.
    static Rect FreeRect(Vec2 screen, const std::vector<Rect>& blocks, Vec2Int levelSize);
    // Pixels per cell that fit the level (columns, rows) with its margin into the free rectangle.
    static float FitPixelsPerCell(Vec2Int levelSize, Rect free);
    // The opening view; fallbackSize and start are used when the level does not fit.
    static View OpeningView(Vec2Int levelSize, Vec2 screen, Rect free, float fallbackSize, Vec2 start);
    // Whether a quarter turn shows the level (columns, rows) larger on this screen: only on a
    // screen taller than wide, comparing the free rectangles each way round.
    static bool ShowsLargerTurned(Vec2Int levelSize, Vec2 screen, const std::vector<Rect>& blocks);
    // Camera centre bounds (bottom-left, top-right) at an orthographic size, in the view's axes.
    static void PanBounds(Vec2Int levelSize, Vec2 screen, Rect free, float orthographicSize, Vec2& bottomLeft,
                          Vec2& topRight);

    // The HUD blocks the level keeps clear of.
    void SetBlocks(std::vector<Ref<RectTransform>> blocks) { _blocks = std::move(blocks); }
    // Lays out blocks whose place depends on the screen (the start hint) before they are read.
    void SetBeforeFraming(std::function<void()> layout) { _beforeFraming = std::move(layout); }
    // Size of the level in cells (columns, rows) and the first start point, if any. Frames it at
    // once (and again on every screen change).
    void FrameLevel(Vec2Int levelSize, std::optional<Vec2> start);

    // Whether the wheel, keys and pinch zoom (off behind the menu, whose lists take the wheel).
    void SetZoomByInput(bool zoom) { _zoomByInput = zoom; }

    // Zooms by a factor (above 1 closer) keeping the world point under the screen point in place.
    void ZoomAbout(float factor, Vec2 screenPoint);

    bool HasLevel() const { return _levelSize.x > 0 && _levelSize.y > 0; }
    float MinOrthographicSize() const { return _closeSize; }
    float MaxOrthographicSize() const { return _openSize; }
    Rect GetFreeRect() const { return _free; }
    bool IsTurned() const { return _turned; }
    // The level's size as the screen shows it: rows and columns swapped when turned.
    Vec2Int ViewLevelSize() const { return _turned ? Vec2Int{_levelSize.y, _levelSize.x} : _levelSize; }
    // World rectangle the camera shows: left, bottom, right, top.
    static Rect ViewRect(const Camera& camera);

protected:
    void LateUpdate() override;

private:
    Camera* ViewCamera() const;
    void Frame();
    float Turn() const;
    void ApplyBounds();
    void HandleZoomInput();

    std::vector<Ref<RectTransform>> _blocks;
    std::function<void()> _beforeFraming;
    Vec2Int _levelSize{};
    std::optional<Vec2> _start;
    Vec2 _framedScreen{};
    Rect _free{};
    bool _turned = false;
    float _openSize = 5.0f;
    float _closeSize = 5.0f;
    bool _zoomByInput = true;
    float _pinchDistance = 0.0f;  // distance between two fingers last frame; 0 when not pinching
};

}  // namespace pellora
