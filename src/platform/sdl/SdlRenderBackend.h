#pragma once

// The desktop drawing: each frame's DrawList through SDL_Renderer. Sprites come from the atlases
// the art tool made (manifest.json + atlas_N.png), text from SDL_ttf with the DejaVu fonts.
// Consecutive shapes on the same texture and clip go to the renderer as one batch, since a frame
// holds up to a thousand quads; on the software renderer upright, unturned rectangles are
// copied instead, which it does many times faster than filling their triangles. Missing or damaged art and
// fonts are reported once and the frame still draws: sprites as plain shapes in their colour, text not at
// all.
//
// The software renderer is slow at what it does through scratch pictures, so there sprites shown
// stretched or mirrored alike frame after frame are kept at their size (SdlScaledCopies), and on
// the window itself see-through plain rectangles, turned sprites and tinted kept copies are
// blended straight onto its pixels.
//
// The list's static layer (the still part of the field) is drawn into a picture of the screen's
// size only when its version changes, and that picture is put down each frame in place of
// clearing, the rest on top. Where the renderer cannot draw into a picture, it is drawn with the
// rest every frame.
//
// The renderer belongs to the caller and must outlive the backend (the backend's textures live
// on it). The glow settings of the list are not applied yet: frames draw without the halo.
//
// Besides the screen it draws into off-screen targets: pictures of a chosen size (store pictures,
// with a transparent background if asked) and the still picture of the last frame that the
// result screens show behind them, which stays on the renderer as a sprite.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/IRenderBackend.h"
#include "platform/sdl/SdlScaledCopies.h"
#include "platform/sdl/SdlTurnedCopies.h"
#include "platform/services/FrameCapture.h"
#include "platform/services/ScreenCapture.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Rect;
struct SDL_FRect;
struct SDL_Color;
struct SDL_Surface;

namespace pellora {

class SdlAtlas;
class SdlText;
struct AtlasSprite;

class SdlRenderBackend : public IRenderBackend, public IScreenCaptureBackend, public IFrameCaptureBackend {
public:
    explicit SdlRenderBackend(SDL_Renderer* renderer, const std::filesystem::path& artDir = DefaultArtDir(),
                              const std::filesystem::path& fontDir = DefaultFontDir());
    ~SdlRenderBackend() override;
    SdlRenderBackend(const SdlRenderBackend&) = delete;
    SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

    // The art folder among the game's files (Resources::Root()) and the system's font folder.
    static std::filesystem::path DefaultArtDir();
    static std::filesystem::path DefaultFontDir();

    // Clears to the list's colour, draws its commands in order and presents.
    void Draw(const DrawList& list) override;
    bool SpriteSize(const std::string& sprite, Vec2& size) const override;
    bool RenderOffscreen(const DrawList& list, RgbaImage& image, std::string* why) override;
    bool EncodePng(const RgbaImage& image, std::string& png, std::string* why) override;
    // Draws the last list given to Draw again, into a texture of the screen's size, and shows it
    // under spriteName. The list must still be alive: the render system that drew it keeps it
    // until its next frame.
    CapturedFrame CaptureLastFrame(const std::string& spriteName) override;
    bool NeedsFrame() const override { return _capture.has_value(); }
    // The picture of the static layer is redrawn on the next frame (the renderer lost its
    // textures' contents).
    void ForgetStaticLayer();
    // Off, every shape goes through the triangle batches, as on an accelerated renderer (to
    // measure against). On by default; only the software renderer copies rectangles.
    void SetCopyRectangles(bool on) { _copyRectangles = on; }
    // Off, sprites copied stretched or mirrored are prepared afresh every time instead of kept as
    // shown (to measure and compare against). On by default; see SdlScaledCopies.
    void SetKeepScaledCopies(bool on) { _keepScaledCopies = on; }
    // Large turned sprites from copies kept at steps of the turn (SdlTurnedCopies); on by default.
    void SetKeepTurnedCopies(bool on) { _keepTurnedCopies = on; }
    // Off, see-through plain rectangles and turned sprites on the window are left to SDL (to
    // compare against).
    void SetDrawOnWindowDirectly(bool on) { _drawOnWindowDirectly = on; }
    // How often the static layer has been drawn into its picture, and frames drawn in all.
    int staticLayerRedraws() const { return _staticRedraws; }
    int framesDrawn() const { return _framesDrawn; }

    // Writes what the renderer holds now as a PNG (no alpha); false, with the reason logged, on
    // failure. On the software renderer that is the last frame drawn. An accelerated renderer's
    // picture is undefined once it has been presented: there ask with SetCaptureNextFrame.
    // The file is new: a name already taken gets a number (see FileIO::CreateNew); written, when
    // given, receives the name used.
    bool SaveFrame(const std::filesystem::path& png, std::filesystem::path* written = nullptr);
    // The next Draw saves its frame to png just before presenting it; lastCaptureSaved() then
    // tells whether that worked.
    void SetCaptureNextFrame(const std::filesystem::path& png);
    std::optional<bool> lastCaptureSaved() const { return _lastCaptureSaved; }
    // The screen pictures of the development key: the same as SetCaptureNextFrame.
    void SaveNextFrame(const std::filesystem::path& png, Done done) override {
        SetCaptureNextFrame(png);
        _captureDone = std::move(done);
    }

    // Text runs kept rendered; they are dropped when unused for a few hundred frames.
    size_t cachedTextCount() const;
    // Sprites kept at the size they are shown (see SdlScaledCopies).
    size_t scaledCopyCount() const;
    size_t turnedCopyCount() const { return _turnedCopies->count(); }
    // Those of them blended by hand with their tint baked in.
    size_t tintedCopyCount() const;

private:
    static constexpr int NO_CLIP_SET = -2;  // the renderer's clip is not known yet

    struct SpriteSlot {
        std::string name;
        const AtlasSprite* sprite = nullptr;
        bool resolved = false;
    };

    const AtlasSprite* Resolve(const DrawList& list, int texture);
    // Clears to the list's colour and draws all its commands into the renderer's current target,
    // height pixels high.
    void DrawWholeList(const DrawList& list, int height);
    // A target texture of that size, or nullptr with the reason in why.
    SDL_Texture* DrawIntoTexture(const DrawList& list, int width, int height, std::string* why);
    // A clip index the list holds, else NO_CLIP.
    int ClipOf(int clip) const;
    void SetClip(int clip);
    // Starts a new batch unless texture and clip are the open one's.
    void Begin(SDL_Texture* texture, int clip);
    void Flush();
    void AddQuad(const DrawQuad& quad);
    void AddStrip(const DrawStrip& strip);
    // The software renderer copies upright rectangles, mirrored or not, many times faster than it
    // fills triangles.
    void CopyRectangle(const DrawQuad& quad, SDL_Texture* texture, const AtlasSprite* sprite, bool flipX,
                       bool flipY);
    // And turned ones (explosions, tower heads) several times faster too; false when it leaves
    // the quad to the triangles.
    // centre in the list's pixels (y up), size its sides, degrees counter-clockwise.
    bool CopyTurned(const DrawQuad& quad, Vec2 centre, Vec2 size, float degrees, SDL_Texture* texture,
                    const AtlasSprite* sprite);
    // A see-through plain rectangle (the menu's shade over the field) blended straight onto the
    // window's pixels, the same as SDL blends it and some times faster; false when the
    // renderer draws elsewhere (a picture, a scaled view, another format) and SDL must do it.
    bool BlendFillOnWindow(const SDL_FRect& to, int clip, SDL_Color color);
    // A turned sprite (explosions, tower heads, walking enemies) sampled and blended straight onto
    // the window's pixels, in one pass that skips its clear pixels, instead of SDL's stretch,
    // turn and blend through scratch pictures; false where SDL must do it, as above.
    bool DrawTurnedOnWindow(const DrawQuad& quad, SDL_Texture* texture, const AtlasSprite* sprite);
    // A kept copy shown tinted (the main menu's card), blended straight onto the window's pixels
    // from its copy with the tint baked in, exactly as SDL blends the tinted copy and several times
    // faster; false where SDL must do it, as above. to is the copy's place, whole pixels.
    bool BlendKeptOnWindow(const SdlScaledCopies::Look& look, const SDL_FRect& to, int clip, SDL_Color color);
    // The window's pixels when the renderer draws straight onto them at one pixel a pixel.
    SDL_Surface* WindowPicture() const;
    // Cuts area (y down) to the window's pixels and the clip, as the renderer cuts what it draws;
    // false when nothing of it is left.
    bool CutToWindow(SDL_Rect& area, const SDL_Surface& window, int clip) const;
    // The renderer's rectangle (y down) of a clip the list holds; false when it has no area.
    bool ClipRect(int clip, SDL_Rect& out) const;
    // Whether the rectangle (y down) lies wholly on the picture and inside the clip.
    bool WhollyShown(const SDL_FRect& to, int clip) const;
    // Draws the commands [begin, end) of the list that Draw or DrawWholeList set up.
    void DrawCommands(const DrawList& list, size_t begin, size_t end);
    void Clear(const DrawList& list);
    // The picture of the static layer, of this size and up to date; false when there can be none.
    bool StaticLayerReady(const DrawList& list, int width, int height);

    float Limit(float v) const {
        return v < -_coordinateLimit ? -_coordinateLimit : v > _coordinateLimit ? _coordinateLimit : v;
    }

    SDL_Renderer* _renderer = nullptr;
    float _coordinateLimit = 0.0f;  // see Limit in the source
    std::unique_ptr<SdlAtlas> _atlas;
    std::unique_ptr<SdlText> _text;
    std::unique_ptr<SdlScaledCopies> _scaledCopies;
    std::unique_ptr<SdlTurnedCopies> _turnedCopies;
    std::vector<SpriteSlot> _slots;  // by the list's texture id
    std::unordered_set<std::string> _reportedSprites;
    bool _reportedDrawFailure = false;

    // The batch being collected: one texture (or none) and one clip.
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
    SDL_Texture* _batchTexture = nullptr;
    int _batchClip = NO_CLIP;
    int _currentClip = NO_CLIP_SET;
    bool _clipEmpty = false;  // the current clip has no area: nothing in it would show
    int _screenWidth = 0;
    int _screenHeight = 0;
    const DrawList* _list = nullptr;  // while Draw runs

    // Texture coordinates keep half a pixel inside each sprite (renderers that filter).
    bool _insetTexels = true;
    bool _software = false;
    bool _copyRectangles = true;
    bool _keepScaledCopies = true;
    bool _keepTurnedCopies = true;
    bool _drawOnWindowDirectly = true;
    SDL_Texture* _staticTexture = nullptr;
    int _staticWidth = 0;
    int _staticHeight = 0;
    uint64_t _staticVersion = 0;  // what the picture holds; 0: nothing
    uint64_t _lastSeenStaticVersion = 0;
    bool _staticChangedLastFrame = false;
    bool _staticUnavailable = false;
    int _staticRedraws = 0;
    int _framesDrawn = 0;

    std::optional<std::filesystem::path> _capture;
    std::optional<bool> _lastCaptureSaved;
    Done _captureDone;
    const DrawList* _lastDrawn = nullptr;
};

}  // namespace pellora
