/*
 * Turns a level's size, the screen and the HUD's rectangles into a camera position, size and
 * rotation. Frame runs the whole chain: it gathers the blocks, decides on the quarter turn, finds
 * the free rectangle, computes the opening view and derives the zoom limits from it. The static
 * functions do the arithmetic in the view's axes, with the level centred on the world origin.
 * Zooming changes only size and position within those limits, and both paths end in ApplyBounds,
 * which limits panning and pulls the camera back inside. LateUpdate frames again when the screen
 * changes and then reads the zoom input.
 */
#include "scenery/CameraFraming.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "scenery/MoveByDrag.h"
#include "scenery/MyCameraWidthScale.h"

namespace pellora {

namespace {

// Stands in when the object has no MyCameraWidthScale.
constexpr float DEFAULT_WIDTH_RULE = 19.2f;

float ShortSide(Vec2 screen) { return std::min(screen.x, screen.y); }

}  // namespace

// For example, a bar over the top 100 pixels of a 1000x800 screen gives xs 0, 1000 and ys 0, 700,
// 800: three candidates, of which the lower 1000x700 stays clear of the bar.
Rect CameraFraming::FreeRect(Vec2 screen, const std::vector<Rect>& blocks, Vec2Int levelSize) {
    const Rect whole{0.0f, 0.0f, screen.x, screen.y};
    std::vector<Rect> inside;
    std::vector<float> xs{0.0f, screen.x};
    std::vector<float> ys{0.0f, screen.y};
    for (const Rect& b : blocks) {
        // Empty or off-screen blocks hide nothing, and their edges would only add candidates to
        // the four nested loops.
        if (b.width <= 0.0f || b.height <= 0.0f || !b.Overlaps(whole)) continue;
        inside.push_back(b);
        // Clamped so that a block sticking out over the edge cannot yield a candidate reaching
        // beyond the screen.
        xs.push_back(std::clamp(b.x, 0.0f, screen.x));
        xs.push_back(std::clamp(b.x + b.width, 0.0f, screen.x));
        ys.push_back(std::clamp(b.y, 0.0f, screen.y));
        ys.push_back(std::clamp(b.y + b.height, 0.0f, screen.y));
    }
    std::sort(xs.begin(), xs.end());
    // Equal edges, common when blocks line up, would otherwise give candidates of zero width.
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

    // Every maximal empty rectangle has its edges on block edges or the screen's: try them all
    // (a HUD has a handful of blocks) and keep the one that shows the level largest, then the
    // larger one, so spare room is shared out evenly around the level.
    Rect best{};
    float bestFit = -1.0f;
    float bestArea = -1.0f;
    for (size_t x0 = 0; x0 < xs.size(); ++x0)
        for (size_t x1 = x0 + 1; x1 < xs.size(); ++x1)
            for (size_t y0 = 0; y0 < ys.size(); ++y0)
                for (size_t y1 = y0 + 1; y1 < ys.size(); ++y1) {
                    const Rect r = Rect::MinMax({xs[x0], ys[y0]}, {xs[x1], ys[y1]});
                    if (std::any_of(inside.begin(), inside.end(),
                                    [&](const Rect& b) { return r.Overlaps(b); }))
                        continue;
                    const float fit = FitPixelsPerCell(levelSize, r);
                    const float area = r.width * r.height;
                    // Fits within a thousandth of a pixel count as equal, so rounding noise does
                    // not decide and the area does.
                    if (fit > bestFit + 1e-3f || (std::abs(fit - bestFit) <= 1e-3f && area > bestArea)) {
                        best = r;
                        bestFit = fit;
                        bestArea = area;
                    }
                }
    // bestFit is still negative when blocks cover every candidate; the level is then framed as if
    // there were no HUD.
    return bestFit < 0.0f ? whole : best;
}

// The tighter axis decides: 20x10 cells in 1000x700 need 21x11 with the margin, so min(47.6, 63.6)
// gives 47.6 pixels a cell. A size below 1 counts as 1.
float CameraFraming::FitPixelsPerCell(Vec2Int levelSize, Rect free) {
    const float w = static_cast<float>(std::max(levelSize.x, 1)) + 2.0f * MARGIN;
    const float h = static_cast<float>(std::max(levelSize.y, 1)) + 2.0f * MARGIN;
    return std::min(free.width / w, free.height / h);
}

// The orthographic size is half the screen's height in cells. On a 1000x800 screen with 1000x700
// free at the bottom, a 20x10 level gets 47.6 pixels a cell, above the limit of 800 / 40 = 20, so
// the size is 800 / 95.2 = 8.4. The camera sits 1.05 cells up, which puts the level 50 pixels
// below the screen's centre.
CameraFraming::View CameraFraming::OpeningView(Vec2Int levelSize, Vec2 screen, Rect free, float fallbackSize,
                                               Vec2 start) {
    View view;
    const float pixels = FitPixelsPerCell(levelSize, free);
    if (pixels >= ShortSide(screen) * COMFORTABLE_CELL_SHARE) {
        view.orthographicSize = screen.y / (2.0f * pixels);
        // The level's centre (the world origin) lands on the free rectangle's centre.
        view.position = {-(free.center().x - screen.x * 0.5f) / pixels,
                         -(free.center().y - screen.y * 0.5f) / pixels};
        return view;
    }
    view.whole = false;
    view.orthographicSize = fallbackSize;
    Vec2 low, high;
    PanBounds(levelSize, screen, free, fallbackSize, low, high);
    // A start point near the level's edge is pulled in, so the view does not open on empty space.
    view.position = {std::clamp(start.x, low.x, high.x), std::clamp(start.y, low.y, high.y)};
    return view;
}

bool CameraFraming::ShowsLargerTurned(Vec2Int levelSize, Vec2 screen, const std::vector<Rect>& blocks) {
    if (screen.y <= screen.x || levelSize.x == levelSize.y) return false;
    const Vec2Int turned{levelSize.y, levelSize.x};
    const float straight = FitPixelsPerCell(levelSize, FreeRect(screen, blocks, levelSize));
    // A hair's difference is not worth a turned field.
    return FitPixelsPerCell(turned, FreeRect(screen, blocks, turned)) > straight * 1.001f;
}

// orthographicSize must be above zero, as it divides here.
void CameraFraming::PanBounds(Vec2Int levelSize, Vec2 screen, Rect free, float orthographicSize,
                              Vec2& bottomLeft, Vec2& topRight) {
    const float pixels = screen.y / (2.0f * orthographicSize);
    // One axis at a time: the camera centre's range that keeps the level (with its margin) over
    // the free rectangle's edges, or the one place that centres it when it is the smaller.
    auto axis = [&](float cells, float freeLow, float freeSize, float screenSize, float& low, float& high) {
        const float half = cells * 0.5f + MARGIN;
        const float centreOffset = (freeLow + freeSize * 0.5f - screenSize * 0.5f) / pixels;
        // The level fits on this axis, so low equals high and panning along it is locked.
        if (2.0f * half * pixels <= freeSize) {
            low = high = -centreOffset;
            return;
        }
        // At low the level's lower edge, margin included, lies on the free rectangle's lower edge;
        // high mirrors this. For 30 cells at 20 pixels on a free 400 pixel axis, half is 15.5 and
        // the range runs from -5.5 to 5.5.
        low = -half - (freeLow - screenSize * 0.5f) / pixels;
        high = half - (freeLow + freeSize - screenSize * 0.5f) / pixels;
    };
    axis(static_cast<float>(levelSize.x), free.x, free.width, screen.x, bottomLeft.x, topRight.x);
    axis(static_cast<float>(levelSize.y), free.y, free.height, screen.y, bottomLeft.y, topRight.y);
}

Rect CameraFraming::ViewRect(const Camera& camera) {
    const Vec3 low = camera.ScreenToWorldPoint({0.0f, 0.0f, 0.0f});
    const Vec3 high = camera.ScreenToWorldPoint(
        {static_cast<float>(camera.pixelWidth()), static_cast<float>(camera.pixelHeight()), 0.0f});
    // With the camera turned, the screen's bottom-left corner need not be the world's, so both
    // corners are sorted by axis.
    return Rect::MinMax({std::min(low.x, high.x), std::min(low.y, high.y)},
                        {std::max(low.x, high.x), std::max(low.y, high.y)});
}

// A camera on this object wins over the scene's main one; callers must expect null.
Camera* CameraFraming::ViewCamera() const {
    if (auto* own = GetComponent<Camera>()) return own;
    return Camera::main(scene());
}

void CameraFraming::FrameLevel(Vec2Int levelSize, std::optional<Vec2> start) {
    _levelSize = levelSize;
    _start = start;
    Frame();
}

void CameraFraming::Frame() {
    Camera* camera = ViewCamera();
    if (!camera || !HasLevel()) return;
    const Vec2 screen{static_cast<float>(camera->pixelWidth()), static_cast<float>(camera->pixelHeight())};
    // Runs before the rectangles are read, as it may move the blocks.
    if (_beforeFraming) _beforeFraming();
    std::vector<Rect> blocks;
    // Blocks that are gone or inactive take up no room.
    for (const Ref<RectTransform>& block : _blocks)
        if (RectTransform* r = block.Get(); r && r->gameObject().activeInHierarchy())
            blocks.push_back(r->GetScreenRect());
    // Decided before Turn and ViewLevelSize are called, since both read _turned.
    _turned = ShowsLargerTurned(_levelSize, screen, blocks);
    const float turn = Turn();
    const Vec2Int shown = ViewLevelSize();
    _free = FreeRect(screen, blocks, shown);
    // Too big to show whole: the fixed width rule the camera was made with.
    const MyCameraWidthScale* widthRule = GetComponent<MyCameraWidthScale>();
    const float fallback = MyCameraWidthScale::SizeFor(widthRule ? widthRule->GetValue() : DEFAULT_WIDTH_RULE,
                                                       camera->pixelWidth(), camera->pixelHeight());
    // The start point is in world axes, so it is turned back into the view's here; the resulting
    // position is turned the other way below.
    const View view = OpeningView(shown, screen, _free, fallback, _start.value_or(Vec2{}).Rotated(-turn));
    _openSize = view.orthographicSize;
    // On 1000x800 a close-up cell is 133 pixels, a size of 3. A tiny level may open closer than
    // that; the min then makes both limits equal, which keeps the clamp in ZoomAbout valid and
    // leaves no zoom.
    _closeSize = std::min(_openSize, screen.y / (2.0f * ShortSide(screen) * CLOSE_UP_CELL_SHARE));
    camera->orthographicSize = _openSize;
    Transform& tr = camera->transform();
    tr.SetRotation(turn);
    const Vec2 position = view.position.Rotated(turn);
    tr.SetPosition({position.x, position.y, tr.position().z});
    // Remembered so that LateUpdate frames again only when the size differs.
    _framedScreen = screen;
    ApplyBounds();
}

float CameraFraming::Turn() const { return _turned ? TURN_DEGREES : 0.0f; }

// Needs _free, _turned and the camera's size to be current, so it comes last after framing or
// zooming.
void CameraFraming::ApplyBounds() {
    Camera* camera = ViewCamera();
    if (!camera) return;
    const Vec2 screen{static_cast<float>(camera->pixelWidth()), static_cast<float>(camera->pixelHeight())};
    Vec2 low, high;
    PanBounds(ViewLevelSize(), screen, _free, camera->orthographicSize, low, high);
    // A quarter turn maps the view's box onto a box of the world's axes.
    const Vec2 a = low.Rotated(Turn());
    // Turning swaps the axes and flips a sign, so the corners are sorted again: a box from (-2,-1)
    // to (2,1) becomes one from (-1,-2) to (1,2).
    const Vec2 b = high.Rotated(Turn());
    low = {std::min(a.x, b.x), std::min(a.y, b.y)};
    high = {std::max(a.x, b.x), std::max(a.y, b.y)};
    if (MoveByDrag* pan = GetComponent<MoveByDrag>()) pan->SetBounds(low, high);
    // The camera is moved at once too, without waiting for a drag to apply the bounds.
    Transform& tr = camera->transform();
    const Vec3 p = tr.position();
    tr.SetPosition({std::clamp(p.x, low.x, high.x), std::clamp(p.y, low.y, high.y), p.z});
}

// The factor divides the size: 1.25 takes 8 to 6.4. Zero or less is refused, and without a level
// there are no limits to zoom between.
void CameraFraming::ZoomAbout(float factor, Vec2 screenPoint) {
    Camera* camera = ViewCamera();
    if (!camera || !HasLevel() || factor <= 0.0f) return;
    const float size = std::clamp(camera->orthographicSize / factor, _closeSize, _openSize);
    if (size == camera->orthographicSize) return;
    // Must be read before the size changes, as it is the world point now under the screen point.
    const Vec3 anchor = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0.0f});
    const float unitsPerPixel = 2.0f * size / static_cast<float>(camera->pixelHeight());
    const Vec2 fromCentre{screenPoint.x - static_cast<float>(camera->pixelWidth()) * 0.5f,
                          screenPoint.y - static_cast<float>(camera->pixelHeight()) * 0.5f};
    camera->orthographicSize = size;
    Transform& tr = camera->transform();
    // The distance from the screen's centre to the point, at the new scale and in world axes;
    // taking it from the anchor gives the new centre. ApplyBounds may then shift it, so near the
    // level's edge the point can slide.
    const Vec2 offset = (fromCentre * unitsPerPixel).Rotated(tr.rotation());
    tr.SetPosition({anchor.x - offset.x, anchor.y - offset.y, tr.position().z});
    ApplyBounds();
}

void CameraFraming::LateUpdate() {
    Camera* camera = ViewCamera();
    if (!camera || !HasLevel()) return;
    const Vec2 screen{static_cast<float>(camera->pixelWidth()), static_cast<float>(camera->pixelHeight())};
    // Done before the zoom input so that zooming uses the new screen's limits. Framing again drops
    // the player's zoom and pan.
    if (screen != _framedScreen) Frame();
    if (_zoomByInput) HandleZoomInput();
}

void CameraFraming::HandleZoomInput() {
    Input& input = scene().Module<Input>();
    // Notches multiply: two give 1.15 squared, about 1.32, and one back the other way undoes one
    // exactly but for rounding and the limits.
    if (const float wheel = input.mouseScrollDelta().y; wheel != 0.0f)
        ZoomAbout(std::pow(WHEEL_STEP, wheel), input.mousePosition());
    // Keys have no pointer, so they zoom about the middle of the part the HUD leaves free.
    const Vec2 centre = _free.center();
    if (input.GetKeyDown("Plus")) ZoomAbout(KEY_STEP, centre);
    if (input.GetKeyDown("Minus")) ZoomAbout(1.0f / KEY_STEP, centre);

    if (input.touchCount() >= 2) {
        const Touch a = input.GetTouch(0);
        const Touch b = input.GetTouch(1);
        const float distance = Vec2::Distance(a.position, b.position);
        // The first frame with two fingers only records their distance; after that the ratio of
        // the distances is the factor, so 200 to 220 pixels zooms by 1.1 about their midpoint.
        if (_pinchDistance > 0.0f && distance > 0.0f)
            ZoomAbout(distance / _pinchDistance, (a.position + b.position) * 0.5f);
        _pinchDistance = distance;
    } else {
        // Forgotten when a finger lifts, or the next pinch would jump by the ratio to the old
        // distance.
        _pinchDistance = 0.0f;
    }
}

}  // namespace pellora
