#pragma once

// The desktop drawing: each frame's DrawList through SDL_Renderer. Sprites come from the atlases
// the art tool made (manifest.json + atlas_N.png), text from SDL_ttf with the DejaVu fonts.
// Consecutive shapes on the same texture and clip go to the renderer as one batch, since a frame
// holds up to a thousand quads. Missing or damaged art and fonts are reported once and the frame
// still draws: sprites as plain shapes in their colour, text not at all.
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
#include "platform/services/FrameCapture.h"
#include "platform/services/ScreenCapture.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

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
    bool WritePng(const RgbaImage& image, const std::filesystem::path& png, std::string* why) override;
    // Draws the last list given to Draw again, into a texture of the screen's size, and shows it
    // under spriteName. The list must still be alive: the render system that drew it keeps it
    // until its next frame.
    CapturedFrame CaptureLastFrame(const std::string& spriteName) override;

    // Writes what the renderer holds now as a PNG (no alpha); false, with the reason logged, on
    // failure. On the software renderer that is the last frame drawn. An accelerated renderer's
    // picture is undefined once it has been presented: there ask with SetCaptureNextFrame.
    bool SaveFrame(const std::filesystem::path& png);
    // The next Draw saves its frame to png just before presenting it; lastCaptureSaved() then
    // tells whether that worked.
    void SetCaptureNextFrame(const std::filesystem::path& png);
    std::optional<bool> lastCaptureSaved() const { return _lastCaptureSaved; }
    // The screen pictures of the development key: the same as SetCaptureNextFrame.
    void SaveNextFrame(const std::filesystem::path& png, std::function<void(bool)> done) override {
        SetCaptureNextFrame(png);
        _captureDone = std::move(done);
    }

    // Text runs kept rendered; they are dropped when unused for a few hundred frames.
    size_t cachedTextCount() const;

private:
    static constexpr int NO_CLIP_SET = -2;  // the renderer's clip is not known yet

    struct SpriteSlot {
        std::string name;
        const AtlasSprite* sprite = nullptr;
        bool resolved = false;
    };

    const AtlasSprite* Resolve(const DrawList& list, int texture);
    // Clears to the list's colour and draws its commands into the renderer's current target,
    // height pixels high.
    void DrawCommands(const DrawList& list, int height);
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
    float Limit(float v) const {
        return v < -_coordinateLimit ? -_coordinateLimit : v > _coordinateLimit ? _coordinateLimit : v;
    }

    SDL_Renderer* _renderer = nullptr;
    float _coordinateLimit = 0.0f;  // see Limit in the source
    std::unique_ptr<SdlAtlas> _atlas;
    std::unique_ptr<SdlText> _text;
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
    int _screenHeight = 0;
    const DrawList* _list = nullptr;  // while Draw runs

    // Texture coordinates keep half a pixel inside each sprite (renderers that filter).
    bool _insetTexels = true;
    std::optional<std::filesystem::path> _capture;
    std::optional<bool> _lastCaptureSaved;
    std::function<void(bool)> _captureDone;
    const DrawList* _lastDrawn = nullptr;
};

}  // namespace pellora
