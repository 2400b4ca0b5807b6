#pragma once

// Turns the scene into the frame's DrawList, once per frame in the Render phase, and hands it to
// the attached backend. One per scene: scene.Module<RenderSystem>().SetBackend(&backend).
//
// What it draws: active and enabled SpriteRenderers, LineRenderers and TextMeshes, seen through
// Camera::main (orthographic: its object's position, rotation and orthographicSize), and the
// Images and Texts under active canvases, with the canvas groups' alpha multiplied in, elements
// fully faded out left out, and RectMasks turned into scissor rectangles (the screen rectangle
// around the mask, so a rotated mask clips to its bounds). Anything wholly off screen, or wholly
// outside its mask, is culled. With no camera only the screen-space canvases are drawn.
//
// Without a backend the frame builds nothing, so headless runs pay nothing for drawing; tests and
// tools can still call BuildDrawList.
//
// Two savings a window loop switches on (both off by default, so every frame reaches the backend
// as drawn): the static layer (sprites marked isStatic that sort under everything else become
// the list's static layer, with a version that changes only when they would draw differently),
// and leaving out frames that repeat the last one drawn, so a still screen costs no drawing and
// the loop can tell that nothing changed.

#include <cstdint>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/math/Rect.h"
#include "platform/math/Vec.h"
#include "platform/render/DrawList.h"

namespace pellora {

class Scene;
class Camera;
class Canvas;
class Component;
class GameObject;
class SpriteRenderer;
class LineRenderer;
class TextMesh;
class Image;
class Text;
class RectTransform;
class IRenderBackend;

class RenderSystem {
public:
    explicit RenderSystem(Scene& scene);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // Not owned; nullptr detaches (nothing is built from then on).
    void SetBackend(IRenderBackend* backend) { _backend = backend; }
    IRenderBackend* backend() const { return _backend; }

    void SetStaticLayer(bool on) { _staticLayer = on; }
    bool staticLayer() const { return _staticLayer; }
    void SetSkipUnchangedFrames(bool on) { _skipUnchanged = on; }
    // The next frame goes to the backend even if it repeats the last (what was shown got lost:
    // the window was uncovered, the renderer reset).
    void Invalidate() { _invalidated = true; }
    // Whether the last frame was handed to the backend (false: there is none, or it was left out
    // for repeating the one before).
    bool lastFrameDrawn() const { return _lastFrameDrawn; }

    // Fills the list from the scene as it is now. The list's memory is reused frame to frame.
    const DrawList& BuildDrawList();
    const DrawList& drawList() const { return _list; }
    // Whether the list BuildDrawList made last draws exactly what the one before it did.
    bool lastListRepeated() const { return _repeated; }

private:
    // World to screen through the camera: orthographic, so lengths scale by one factor and
    // angles turn by the camera's rotation.
    struct View {
        bool valid = false;
        Vec2 eye{};
        float cosR = 1.0f, sinR = 0.0f;  // of minus the camera's rotation
        float rotation = 0.0f;
        float pixelsPerUnit = 1.0f;
        Vec2 half{};
        Vec2 ToScreen(Vec3 world) const;
    };
    // Where an element's canvas space goes on screen: pixels already for screen-space canvases.
    struct CanvasSpace {
        bool screen = true;
        const View* view = nullptr;
        Vec2 ToScreen(Vec3 p) const { return screen ? p.xy() : view->ToScreen(p); }
    };

    // What a component is to drawing. Asking dynamic_cast for every component every frame was
    // most of the cost of a frame's list, so the answer is kept per dynamic type.
    enum class Kind : uint8_t {
        Other,
        Sprite,
        Line,
        TextMesh,
        Canvas,
        RectTransform,
        CanvasGroup,
        RectMask,
        Image,
        Text
    };
    Kind KindOf(const Component& c);

    void Frame();
    void AddSprite(const SpriteRenderer& sprite);
    void AddLine(const LineRenderer& line);
    void AddTextMesh(const TextMesh& text);
    void AddCanvasBatch(Canvas& batch);
    void WalkCanvas(GameObject& object, Canvas& batch, DrawLayer layer, const CanvasSpace& space,
                    float parentAlpha, int clip);
    void AddImage(const Image& image, const RectTransform& rect, DrawLayer layer, int order,
                  const CanvasSpace& space, float alpha, int clip);
    void AddUIText(const Text& text, const RectTransform& rect, DrawLayer layer, int order,
                   const CanvasSpace& space, float alpha, int clip);
    // False (and the record counted as culled) when the box misses the screen or the clip.
    bool Visible(Vec2 lo, Vec2 hi, int clip);

    // Marks the static layer and gives it its version, against the list built before.
    void SettleStaticLayer();

    Scene& _scene;
    IRenderBackend* _backend = nullptr;
    int _systemId = 0;
    DrawList _list;
    DrawList _previous;  // the list built before this one, for comparing
    bool _hasPrevious = false;
    bool _repeated = false;
    bool _staticLayer = false;
    bool _skipUnchanged = false;
    bool _invalidated = false;
    bool _lastFrameDrawn = false;
    View _view;
    Rect _screen;
    // Scratch kept between frames so a steady scene allocates nothing.
    std::vector<Canvas*> _batches;
    std::vector<Vec2> _linePoints;
    std::vector<float> _lineDistances;
    std::vector<std::pair<const std::type_info*, Kind>> _kinds;
};

}  // namespace pellora
