/*
 * Builds a sorted list of quads, strips and texts in screen pixels from the scene and hands it to
 * the backend. Frame drives it through BuildDrawList, which fixes the screen and camera view
 * first, because the Add methods project and cull against them. One pass over the objects adds the
 * world renderers and collects canvases; each canvas batch is then walked as a tree that passes
 * alpha and clip down. Sorting has to come before the static layer is settled and the list is
 * compared with the previous one, since both work on the final order.
 */
#include "platform/draw/RenderSystem.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/render/GlowEffect.h"
#include "platform/render/IRenderBackend.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace pellora {

namespace {

// A join sharper than this is cut short instead of throwing a long spike past the corner; the
// value is the longest a join may reach, in half widths.
constexpr float MITER_LIMIT = 4.0f;
// Screen points closer than this are one point: a zero-length segment has no direction.
constexpr float SAME_POINT_PIXELS = 1e-3f;

// Corners of an image as texture coordinates: lower-left, upper-left, upper-right, lower-right,
// with v growing downward in the image.
constexpr std::array<Vec2, 4> IMAGE_UV{Vec2{0, 1}, Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}};

// Components being destroyed are left out even while they still count as active and enabled.
bool Drawable(const Component* c) { return c->isActiveAndEnabled() && !c->IsDestroying(); }

// A quarter turn counter-clockwise that keeps the length: (1, 0) becomes (0, 1), so a unit
// direction yields a unit normal.
Vec2 Perp(Vec2 d) { return {-d.y, d.x}; }

// t is not clamped; AddLine passes fractions of the line's length, from 0 to 1.
Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Mirrors the texture coordinates and leaves the corners alone, so a flip changes neither the
// quad's shape nor its bounds. With flipX the lower-left (0, 1) becomes (1, 1).
std::array<Vec2, 4> FlippedUV(bool flipX, bool flipY) {
    std::array<Vec2, 4> uv = IMAGE_UV;
    for (Vec2& p : uv) {
        if (flipX) p.x = 1.0f - p.x;
        if (flipY) p.y = 1.0f - p.y;
    }
    return uv;
}

// The axis-aligned box around the corners. For a turned quad it is larger than the quad itself, so
// culling by it errs towards drawing.
void Bounds(const std::array<Vec2, 4>& corners, Vec2& lo, Vec2& hi) {
    lo = hi = corners[0];
    for (Vec2 p : corners) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
}

// How far from its anchor a text block can reach, at most. The backend measures glyphs; this only
// has to be generous enough that culling never drops text that shows: no glyph is wider than a
// line is high, and wrapping can at worst put every character on its own line.
float TextReach(std::string_view text, float size, float lineSpacing, bool wraps) {
    // Text without a line break is still one line. Counting goes by bytes, so a character of
    // several bytes counts more than once, which only makes the reach larger.
    size_t lines = 1, longest = 0, current = 0;
    for (char c : text) {
        if (c == '\n') {
            ++lines;
            current = 0;
        } else {
            // The longest line is updated at each character, so the last line needs no extra step
            // after the loop.
            longest = std::max(longest, ++current);
        }
    }
    float width = static_cast<float>(longest) * size;
    // Wrapped text is reckoned at one row per byte plus one: "abc" gives 4 rows.
    float rows = static_cast<float>(wraps ? text.size() + 1 : lines);
    // Line spacing under 1 does not shrink the estimate.
    float height = rows * size * std::max(lineSpacing, 1.0f);
    // The diagonal serves as the radius of a circle round the anchor, so it holds for any
    // alignment and rotation. Four characters at size 10 on one line give 40 by 10, a reach of
    // about 41.2.
    return std::sqrt(width * width + height * height);
}

}  // namespace

// Moves the point relative to the eye, turns it, scales it to pixels and shifts it to the screen's
// centre; z plays no part. On an 800x600 screen at 100 pixels per unit, with the eye at the origin
// and no rotation, (1, 2) lands on (500, 500).
Vec2 RenderSystem::View::ToScreen(Vec3 world) const {
    Vec2 d{world.x - eye.x, world.y - eye.y};
    return {(d.x * cosR - d.y * sinR) * pixelsPerUnit + half.x,
            (d.x * sinR + d.y * cosR) * pixelsPerUnit + half.y};
}

RenderSystem::RenderSystem(Scene& scene) : _scene(scene) {
    _systemId = scene.AddSystem(FramePhase::Render, [this](Scene&) { Frame(); });
}

// The callback captured this, so it has to leave the scene before the object goes; the scene must
// therefore outlive the render system.
RenderSystem::~RenderSystem() { _scene.RemoveSystem(_systemId); }

RenderSystem::Kind RenderSystem::KindOf(const Component& c) {
    // Keyed by the type_info's address: were one type ever to have two, it would only get two
    // entries with the same answer.
    const std::type_info* type = &typeid(c);
    // The stored kind is what lets callers use static_cast: it was found by a dynamic_cast on the
    // same dynamic type.
    for (const auto& [known, kind] : _kinds)
        if (known == type) return kind;
    Kind kind = Kind::Other;
    // A subclass takes the kind of its base, and a type that matched several would get the first
    // in this chain.
    if (dynamic_cast<const SpriteRenderer*>(&c))
        kind = Kind::Sprite;
    else if (dynamic_cast<const LineRenderer*>(&c))
        kind = Kind::Line;
    else if (dynamic_cast<const TextMesh*>(&c))
        kind = Kind::TextMesh;
    else if (dynamic_cast<const Canvas*>(&c))
        kind = Kind::Canvas;
    else if (dynamic_cast<const RectTransform*>(&c))
        kind = Kind::RectTransform;
    else if (dynamic_cast<const CanvasGroup*>(&c))
        kind = Kind::CanvasGroup;
    else if (dynamic_cast<const RectMask*>(&c))
        kind = Kind::RectMask;
    else if (dynamic_cast<const Image*>(&c))
        kind = Kind::Image;
    else if (dynamic_cast<const Text*>(&c))
        kind = Kind::Text;
    // Other is stored as well, so components that draw nothing go through the casts only once per
    // type.
    _kinds.emplace_back(type, kind);
    return kind;
}

void RenderSystem::Frame() {
    // Reset first, so that both early returns below report a frame that was not drawn.
    _lastFrameDrawn = false;
    if (!_backend) return;
    BuildDrawList();
    // Skipping saves the drawing, not the building: only a fresh list can show that nothing
    // changed.
    if (_skipUnchanged && _repeated && !_invalidated && !_backend->NeedsFrame()) return;
    // Cleared only when a frame goes out, so an Invalidate made while no backend is attached waits
    // for one.
    _invalidated = false;
    _backend->Draw(_list);
    _lastFrameDrawn = true;
}

void RenderSystem::SettleStaticLayer() {
    // Versions are unique across render systems, so a backend fed by two never mixes their layers.
    static uint64_t s_nextStaticVersion = 1;
    // Relies on the list being sorted, as only static records at its front count.
    _list.staticCount = _staticLayer ? _list.LeadingStaticCount() : 0;
    if (_list.staticCount == 0) {
        // Version 0 stands for no static layer; real versions start at 1.
        _list.staticVersion = 0;
    } else if (_hasPrevious && _previous.staticCount == _list.staticCount &&
               _list.SameStaticLayer(_previous, _list.staticCount)) {
        _list.staticVersion = _previous.staticVersion;
    } else {
        // Taken when there is no earlier list, when the number of static records differs, or when
        // one of them would draw differently.
        _list.staticVersion = s_nextStaticVersion++;
    }
}

const DrawList& RenderSystem::BuildDrawList() {
    _list.Clear();
    const Screen& screen = _scene.Module<Screen>();
    _list.screenWidth = screen.width();
    _list.screenHeight = screen.height();
    _list.clearColor = Color::Black();
    _screen = Rect(0.0f, 0.0f, static_cast<float>(screen.width()), static_cast<float>(screen.height()));

    // Starts out invalid, so without a usable camera the world is left out instead of being drawn
    // through the last frame's view.
    _view = View{};
    if (Camera* camera = Camera::main(_scene)) {
        _list.clearColor = camera->backgroundColor;
        if (GlowEffect* glow = GlowEffect::ActiveOn(*camera))
            _list.glow = {true, glow->threshold, glow->intensity, glow->radius};
        float unit = camera->worldUnitsPerPixel();
        // A camera of no size (or a broken one) shows no world; the interface still draws.
        if (unit > 0.0f && std::isfinite(unit)) {
            const Transform& t = camera->transform();
            _view.valid = true;
            _view.eye = t.position().xy();
            _view.rotation = t.rotation();
            // Negated because turning the camera counter-clockwise turns the picture clockwise.
            float r = -_view.rotation * Mathf::Deg2Rad;
            _view.cosR = std::cos(r);
            _view.sinR = std::sin(r);
            // With 0.02 world units per pixel, one unit covers 50 pixels.
            _view.pixelsPerUnit = 1.0f / unit;
            _view.half = {_screen.width * 0.5f, _screen.height * 0.5f};
        }
    }

    // One pass over the scene in creation order: world renderers go straight into the list, so
    // equal sorting orders keep that order; canvases are collected to be walked as trees.
    _batches.clear();
    for (const auto& owned : _scene.objects()) {
        const GameObject& o = *owned;
        if (!o.activeInHierarchy() || o.IsDestroying()) continue;
        for (const auto& component : o.components()) {
            Component* c = component.get();
            if (!Drawable(c)) continue;
            switch (KindOf(*c)) {
                case Kind::Sprite:
                    if (_view.valid) AddSprite(static_cast<const SpriteRenderer&>(*c));
                    break;
                case Kind::Line:
                    if (_view.valid) AddLine(static_cast<const LineRenderer&>(*c));
                    break;
                case Kind::TextMesh:
                    if (_view.valid) AddTextMesh(static_cast<const TextMesh&>(*c));
                    break;
                case Kind::Canvas: {
                    auto* canvas = static_cast<Canvas*>(c);
                    // A nested canvas without its own sorting is not collected; the walk of the
                    // batch above it draws its elements.
                    if (canvas->isRootCanvas() || canvas->overrideSorting) _batches.push_back(canvas);
                    break;
                }
                default:
                    break;
            }
        }
    }

    // All layouts run before the first walk, which reads the laid-out rectangles. A nested batch
    // lays itself out only when its root is not drawable, since such a root is not among the
    // batches and gets no UpdateLayout here.
    for (Canvas* batch : _batches) {
        Canvas* root = batch->rootCanvas();
        if (root == batch || !Drawable(root)) batch->UpdateLayout();
    }
    // Serials are unique, so this order is total; a stable sort would only add a buffer a frame.
    std::sort(_batches.begin(), _batches.end(), [](Canvas* a, Canvas* b) {
        bool sa = a->isScreenSpace(), sb = b->isScreenSpace();
        // True when a is the world-space canvas and b the screen-space one, so world canvases come
        // first whatever their sorting orders.
        if (sa != sb) return !sa;
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->gameObject().serial() < b->gameObject().serial();
    });
    for (Canvas* batch : _batches) AddCanvasBatch(*batch);

    _list.Sort();
    // Has to run while _previous still holds the last list, because an unchanged layer takes its
    // version from there.
    SettleStaticLayer();
    // The same picture with a different static count is not a repeat: the backend has to learn of
    // the new split.
    _repeated = _hasPrevious && _list.SamePicture(_previous) && _list.staticCount == _previous.staticCount;
    // A repeated list already equals _previous, so the copy can be left out.
    if (!_repeated) _previous.AssignRecords(_list);
    _hasPrevious = true;
    return _list;
}

// Boxes that only touch an edge count as outside: on a screen 800 wide, a box from x 800 to 850 is
// culled. A NaN bound fails its comparisons and is culled too.
bool RenderSystem::Visible(Vec2 lo, Vec2 hi, int clip) {
    Vec2 min = _screen.min(), max = _screen.max();
    if (clip != NO_CLIP) {
        const Rect& c = _list.clips[static_cast<size_t>(clip)];
        // The clip narrows the screen rectangle, so a box must reach into both.
        min = {std::max(min.x, c.x), std::max(min.y, c.y)};
        max = {std::min(max.x, c.x + c.width), std::min(max.y, c.y + c.height)};
    }
    // A box with no area shows nothing (a sprite scaled to zero while it pops in).
    bool on = hi.x > lo.x && hi.y > lo.y && hi.x > min.x && lo.x < max.x && hi.y > min.y && lo.y < max.y;
    if (!on) ++_list.culled;
    return on;
}

void RenderSystem::AddSprite(const SpriteRenderer& sprite) {
    if (sprite.sprite.empty() || sprite.color.a <= 0.0f) return;
    const Transform& t = sprite.transform();
    Vec3 position = t.position();
    Vec3 scale = t.lossyScale();
    float r = t.rotation() * Mathf::Deg2Rad;
    float c = std::cos(r), s = std::sin(r);
    // Negative scales make these negative and mirror the sprite; Bounds sorts out the low and high
    // sides afterwards.
    float hw = sprite.size.x * 0.5f * scale.x, hh = sprite.size.y * 0.5f * scale.y;
    // The same corner order as IMAGE_UV, since corners and texture coordinates are paired by
    // index.
    const Vec2 local[4] = {{-hw, -hh}, {-hw, hh}, {hw, hh}, {hw, -hh}};

    DrawQuad quad;
    for (size_t i = 0; i < 4; ++i) {
        // Rotates the scaled corner about the object's position. At 90 degrees a corner at (1, 2)
        // goes to (-2, 1).
        Vec3 world{position.x + local[i].x * c - local[i].y * s, position.y + local[i].x * s + local[i].y * c,
                   position.z};
        quad.corners[i] = _view.ToScreen(world);
    }
    Vec2 lo, hi;
    Bounds(quad.corners, lo, hi);
    if (!Visible(lo, hi, NO_CLIP)) return;
    // Interned after the culling test, so a sprite off screen adds no texture to the list.
    quad.texture = _list.InternTexture(sprite.sprite);
    quad.uv = FlippedUV(sprite.flipX, sprite.flipY);
    quad.color = sprite.color;
    // uv already carries the flips and these flags state them again, so the two must stay in step.
    quad.flipX = sprite.flipX;
    quad.flipY = sprite.flipY;
    _list.AddQuad(DrawLayer::World, sprite.sortingOrder, quad, _staticLayer && sprite.isStatic);
}

void RenderSystem::AddLine(const LineRenderer& line) {
    // One visible end is enough to draw, as the colour fades from one end to the other.
    if (line.points.size() < 2 || (line.startColor.a <= 0.0f && line.endColor.a <= 0.0f)) return;
    const Transform& t = line.transform();
    _linePoints.clear();
    for (Vec3 p : line.points) {
        Vec2 screen = _view.ToScreen(line.useWorldSpace ? p : t.TransformPoint(p));
        // Measured from the last point kept, not the last one read, so many tiny steps still add
        // up: at 0.0004 pixels each, the third step is kept.
        if (!_linePoints.empty() && (screen - _linePoints.back()).Magnitude() < SAME_POINT_PIXELS) continue;
        _linePoints.push_back(screen);
    }
    // A loop whose last point repeats the first already closes; closing it again would fold back.
    if (line.loop && _linePoints.size() > 2 &&
        (_linePoints.back() - _linePoints.front()).Magnitude() < SAME_POINT_PIXELS)
        _linePoints.pop_back();
    const size_t n = _linePoints.size();
    // Merging may have left a single point, which has no direction to draw along.
    if (n < 2) return;

    _lineDistances.resize(n);
    _lineDistances[0] = 0.0f;
    for (size_t i = 1; i < n; ++i)
        _lineDistances[i] = _lineDistances[i - 1] + (_linePoints[i] - _linePoints[i - 1]).Magnitude();
    // A loop counts its closing segment too: a square with sides of 10 pixels has a last distance
    // of 30 and a total of 40.
    float total =
        _lineDistances[n - 1] + (line.loop ? (_linePoints[0] - _linePoints[n - 1]).Magnitude() : 0.0f);
    // Written as a negated comparison so that NaN is rejected as well as zero.
    if (!(total > 0.0f)) return;

    // Widths are scaled by the camera alone; the object's scale moves a local-space line's points
    // but does not thicken it.
    float widest = std::max(std::fabs(line.startWidth), std::fabs(line.endWidth)) * _view.pixelsPerUnit;
    if (!(widest > 0.0f)) return;
    // Joins reach at most MITER_LIMIT half widths from their point.
    float reach = widest * 0.5f * MITER_LIMIT;
    Vec2 lo = _linePoints[0], hi = _linePoints[0];
    for (Vec2 p : _linePoints) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    if (!Visible(lo - Vec2{reach, reach}, hi + Vec2{reach, reach}, NO_CLIP)) return;

    // Begun only after all the early returns, so a line that is left out leaves no empty strip
    // behind.
    _list.BeginStrip(DrawLayer::World, line.sortingOrder, _list.InternTexture(line.texture));
    // A loop comes back to its first pair of vertices to close.
    const size_t count = line.loop ? n + 1 : n;
    // Each step adds one pair of vertices. For a loop of four points k runs from 0 to 4 and i goes
    // 0, 1, 2, 3, 0.
    for (size_t k = 0; k < count; ++k) {
        size_t i = k % n;
        // The closing pair sits on the first point but takes 1 instead of 0, so width, colour and
        // texture run to their end values there.
        float along = k == n ? 1.0f : _lineDistances[i] / total;
        float halfWidth =
            (line.startWidth + (line.endWidth - line.startWidth) * along) * 0.5f * _view.pixelsPerUnit;
        Color color = Lerp(line.startColor, line.endColor, along);
        Vec2 p = _linePoints[i];
        bool hasPrev = line.loop || i > 0;
        bool hasNext = line.loop || i + 1 < n;
        Vec2 nPrev{}, nNext{};
        // Adding n before subtracting keeps the unsigned index from wrapping below zero: with n =
        // 4, point 0 looks back to point 3.
        if (hasPrev) nPrev = Perp((p - _linePoints[(i + n - 1) % n]).Normalized());
        if (hasNext) nNext = Perp((_linePoints[(i + 1) % n] - p).Normalized());

        Vec2 offset;
        if (!hasPrev || !hasNext) {
            // An open end has one segment, so it is cut square across it.
            offset = (hasPrev ? nPrev : nNext) * halfWidth;
        } else {
            // The sum of two unit normals points along the bisector of the join. When they are
            // opposite they cancel out and leave no direction to normalise.
            Vec2 sum = nPrev + nNext;
            float length = sum.Magnitude();
            if (length < 1e-4f) {
                offset = nPrev * halfWidth;  // the line turns straight back
            } else {
                Vec2 miter = sum / length;
                // The offset edges of both segments meet this far along the bisector.
                float cosHalf = std::max(Vec2::Dot(miter, nPrev), 1.0f / MITER_LIMIT);
                // At a right-angled corner cosHalf is about 0.71, which puts the edge about 1.41
                // half widths out. The floor of 1 / MITER_LIMIT keeps this within the reach used
                // for culling above.
                offset = miter * (halfWidth / cosHalf);
            }
        }
        // The two sides must be added in the same order at every point, or the strip would cross
        // over itself.
        _list.AddStripVertex({p + offset, color, {along, 0.0f}});
        _list.AddStripVertex({p - offset, color, {along, 1.0f}});
    }
}

void RenderSystem::AddTextMesh(const TextMesh& text) {
    if (text.text.empty() || text.color.a <= 0.0f) return;
    const Transform& t = text.transform();
    // Only the vertical scale sets the text size; its absolute value keeps mirrored objects from
    // getting a negative size.
    float size = text.characterSize * std::fabs(t.lossyScale().y) * _view.pixelsPerUnit;
    if (!(size > 0.0f)) return;
    Vec2 at = _view.ToScreen(t.position());
    float reach = TextReach(text.text, size, 1.0f, false);
    if (!Visible(at - Vec2{reach, reach}, at + Vec2{reach, reach}, NO_CLIP)) return;
    DrawText run;
    run.position = at;
    run.size = size;
    // Text has no corners to project, so the camera's turn is taken off here: an object at 30
    // degrees under a camera at 10 shows at 20.
    run.rotation = t.rotation() - _view.rotation;
    run.color = text.color;
    run.alignment = text.anchor;
    run.bold = text.bold;
    _list.AddText(DrawLayer::World, text.sortingOrder, text.text, run);
}

void RenderSystem::AddCanvasBatch(Canvas& batch) {
    bool screen = batch.isScreenSpace();
    if (!screen && !_view.valid) return;
    CanvasSpace space{screen, &_view};
    Transform* parent = batch.transform().parent();
    // The walk starts at the batch's own object, so the fading of groups above a nested canvas has
    // to be fetched here. The clip starts afresh, so masks above it do not cut it.
    float alpha = parent ? CanvasGroup::AlphaAt(parent->gameObject()) : 1.0f;
    WalkCanvas(batch.gameObject(), batch, screen ? DrawLayer::ScreenCanvas : DrawLayer::WorldCanvas, space,
               alpha, NO_CLIP);
}

void RenderSystem::WalkCanvas(GameObject& object, Canvas& batch, DrawLayer layer, const CanvasSpace& space,
                              float parentAlpha, int clip) {
    if (!object.activeInHierarchy() || object.IsDestroying()) return;
    const bool isBatchRoot = &object == &batch.gameObject();
    RectTransform* rect = nullptr;
    float ownAlpha = 1.0f;
    bool ignoreParents = false;
    bool masks = false;
    // Gathers what applies to the whole object before anything is drawn, so a CanvasGroup listed
    // after an Image still fades it.
    for (const auto& component : object.components()) {
        Component* c = component.get();
        if (c->IsDestroying()) continue;
        switch (KindOf(*c)) {
            case Kind::Canvas: {
                // A canvas below with its own order is drawn as a batch of its own.
                auto* canvas = static_cast<Canvas*>(c);
                // Returning leaves out the whole subtree, which would otherwise be drawn twice.
                if (!isBatchRoot && canvas->overrideSorting && Drawable(canvas)) return;
                break;
            }
            case Kind::RectTransform:
                if (!rect) rect = static_cast<RectTransform*>(c);
                break;
            case Kind::CanvasGroup: {
                auto* group = static_cast<CanvasGroup*>(c);
                if (group->enabled()) {
                    // Several enabled groups on one object multiply together.
                    ownAlpha *= group->alpha;
                    ignoreParents = ignoreParents || group->ignoreParentGroups;
                }
                break;
            }
            case Kind::RectMask:
                masks = masks || c->enabled();
                break;
            default:
                break;
        }
    }
    // Under a parent alpha of 0.5, an own alpha of 0.5 gives 0.25, or stays at 0.5 when the
    // parents are ignored.
    const float alpha = ignoreParents ? ownAlpha : parentAlpha * ownAlpha;
    // All elements of a batch share this order, so which lies on top follows from the order in
    // which the walk adds them.
    const int order = batch.sortingOrder;
    const Transform& t = object.transform();

    // An object without a RectTransform draws and masks nothing itself, but its children are still
    // walked.
    if (rect) {
        for (const auto& component : object.components()) {
            Component* c = component.get();
            if (!Drawable(c)) continue;
            Kind kind = KindOf(*c);
            if (kind == Kind::Image)
                AddImage(static_cast<const Image&>(*c), *rect, layer, order, space, alpha, clip);
            else if (kind == Kind::Text)
                AddUIText(static_cast<const Text&>(*c), *rect, layer, order, space, alpha, clip);
        }
        // Handled after the object's own images and texts, so the mask clips only what lies below
        // it in the tree.
        if (masks) {
            Rect r = rect->laidOutRect();
            std::array<Vec2, 4> corners{space.ToScreen(t.TransformPoint({r.x, r.y, 0})),
                                        space.ToScreen(t.TransformPoint({r.x, r.y + r.height, 0})),
                                        space.ToScreen(t.TransformPoint({r.x + r.width, r.y + r.height, 0})),
                                        space.ToScreen(t.TransformPoint({r.x + r.width, r.y, 0}))};
            Vec2 lo, hi;
            Bounds(corners, lo, hi);
            if (clip != NO_CLIP) {
                const Rect outer = _list.clips[static_cast<size_t>(clip)];
                // Nested masks intersect: an outer span of 0 to 100 and an inner one of 50 to 150
                // leave 50 to 100.
                lo = {std::max(lo.x, outer.x), std::max(lo.y, outer.y)};
                hi = {std::min(hi.x, outer.x + outer.width), std::min(hi.y, outer.y + outer.height)};
                hi = {std::max(hi.x, lo.x),
                      std::max(hi.y, lo.y)};  // masks that miss each other clip all away
            }
            // Changes this call's copy alone, so siblings of the masked object keep the clip they
            // were given.
            clip = _list.AddClip(Rect::MinMax(lo, hi));
        }
    }
    // Children come after their parent and in list order, so later ones lie over earlier ones.
    for (Transform* child : t.children()) WalkCanvas(child->gameObject(), batch, layer, space, alpha, clip);
}

void RenderSystem::AddImage(const Image& image, const RectTransform& rect, DrawLayer layer, int order,
                            const CanvasSpace& space, float alpha, int clip) {
    Color color = Multiply(image.color, image.tint());
    color.a *= alpha;
    if (color.a <= 0.0f) return;
    Rect r = rect.laidOutRect();
    Vec2 native;
    // The native size comes from the backend; without one, or when the size is unknown, the image
    // fills its rectangle. The checks for positive sizes also guard the divisions below.
    if (image.preserveAspect && !image.sprite.empty() && _backend &&
        _backend->SpriteSize(image.sprite, native) && native.x > 0.0f && native.y > 0.0f && r.width > 0.0f &&
        r.height > 0.0f) {
        // The largest box of the sprite's proportions that fits, centred.
        float aspect = native.x / native.y;
        // A rectangle wider than the sprite's proportions loses width: for a square sprite in 200
        // by 100, w is 100 and x moves in by 50.
        if (r.width / r.height > aspect) {
            float w = r.height * aspect;
            r.x += (r.width - w) * 0.5f;
            r.width = w;
        } else {
            float h = r.width / aspect;
            r.y += (r.height - h) * 0.5f;
            r.height = h;
        }
    }
    const Transform& t = rect.transform();
    DrawQuad quad;
    // Each corner is projected separately, in the order of IMAGE_UV, so rotation and uneven scale
    // from above carry through.
    quad.corners = {space.ToScreen(t.TransformPoint({r.x, r.y, 0})),
                    space.ToScreen(t.TransformPoint({r.x, r.y + r.height, 0})),
                    space.ToScreen(t.TransformPoint({r.x + r.width, r.y + r.height, 0})),
                    space.ToScreen(t.TransformPoint({r.x + r.width, r.y, 0}))};
    Vec2 lo, hi;
    Bounds(quad.corners, lo, hi);
    if (!Visible(lo, hi, clip)) return;
    // Unlike a world sprite, an image with an empty sprite name still adds its quad.
    quad.texture = _list.InternTexture(image.sprite);
    quad.uv = IMAGE_UV;
    quad.color = color;
    quad.clip = clip;
    _list.AddQuad(layer, order, quad);
}

void RenderSystem::AddUIText(const Text& text, const RectTransform& rect, DrawLayer layer, int order,
                             const CanvasSpace& space, float alpha, int clip) {
    if (text.text.empty()) return;
    Color color = Multiply(text.color, text.tint());
    color.a *= alpha;
    if (color.a <= 0.0f) return;
    Rect r = rect.laidOutRect();
    // Starts at the lower-left corner, and the two switches move it to the side the alignment
    // names. MiddleCenter in a 200 by 50 rectangle at the origin gives (100, 25).
    float ax = r.x, ay = r.y;
    switch (text.alignment) {
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter:
            ax += r.width * 0.5f;
            break;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            ax += r.width;
            break;
        default:
            break;
    }
    switch (text.alignment) {
        case TextAnchor::UpperLeft:
        case TextAnchor::UpperCenter:
        case TextAnchor::UpperRight:
            ay += r.height;
            break;
        case TextAnchor::MiddleLeft:
        case TextAnchor::MiddleCenter:
        case TextAnchor::MiddleRight:
            ay += r.height * 0.5f;
            break;
        default:
            break;
    }
    const Transform& t = rect.transform();
    // One canvas unit along each axis of the element, as it lands on screen: gives the pixel size
    // and the turn of the text whatever scales and rotations lie above it.
    Vec2 at = space.ToScreen(t.TransformPoint({ax, ay, 0}));
    Vec2 xAxis = space.ToScreen(t.TransformPoint({ax + 1.0f, ay, 0})) - at;
    Vec2 yAxis = space.ToScreen(t.TransformPoint({ax, ay + 1.0f, 0})) - at;
    // Height follows the y axis and wrapping width the x axis, so uneven scales are kept apart. A
    // font size of 20 with a y axis 1.5 pixels long gives 30 pixels.
    float size = text.fontSize * yAxis.Magnitude();
    if (!(size > 0.0f)) return;
    float maxWidth = std::max(r.width, 0.0f) * xAxis.Magnitude();
    // A rectangle without width gives a maxWidth of 0, which is reckoned as text that does not
    // wrap.
    float reach = TextReach(text.text, size, text.lineSpacing, maxWidth > 0.0f);
    if (!Visible(at - Vec2{reach, reach}, at + Vec2{reach, reach}, clip)) return;

    DrawText run;
    run.position = at;
    run.size = size;
    // The projected axis already includes the camera's turn for world canvases, so nothing is
    // subtracted here as AddTextMesh does.
    run.rotation = Mathf::AngleDeg(xAxis.x, xAxis.y);
    run.maxWidth = maxWidth;
    run.lineSpacing = text.lineSpacing;
    run.color = color;
    run.alignment = text.alignment;
    run.bold = text.bold;
    run.clip = clip;
    _list.AddText(layer, order, text.text, run);
}

}  // namespace pellora
