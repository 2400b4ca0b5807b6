#pragma once

// Text runs of the draw list through SDL_ttf. A run is laid out (its '\n' lines, wrapped at its
// width, at its line spacing, each line aligned inside the block) and rendered once, in white, to
// a texture that is kept while it is in use; colour and alpha are applied when it is drawn, so a
// label fading in does not make a new texture every frame. Fonts are opened lazily, one per
// whole-pixel size, from the font files read into memory once.
//
// The system's font has no Chinese, Japanese or Korean glyphs. A run with any of them is drawn
// whole in the game's own cut CJK font (fonts/cjk-LANG.otf among the game's files, made at build
// time from the characters the texts use), of the current language where it is one of the three,
// else the Japanese one; a run without them never pays for it.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace pellora {

struct DrawText;

class SdlText {
public:
    // Font sizes (SDL_ttf's points: pixels per em) outside this range are drawn at its edge and
    // scaled: tiny fonts are unreadable anyway and huge ones cost a lot of memory per glyph.
    static constexpr int MIN_FONT_SIZE = 4;
    static constexpr int MAX_FONT_SIZE = 256;
    // A rendered run unused for this many frames is dropped.
    static constexpr uint32_t UNUSED_FRAMES = 300;
    // And never more than this many are kept (a label that changes every frame).
    static constexpr size_t MAX_CACHED = 512;

    SdlText(SDL_Renderer* renderer, std::filesystem::path fontDir);
    SdlText(SDL_Renderer* renderer, std::filesystem::path fontDir, std::filesystem::path cjkFontDir);
    ~SdlText();
    SdlText(const SdlText&) = delete;
    SdlText& operator=(const SdlText&) = delete;

    // Draws one run; screenHeight turns its y-up position into the renderer's y-down one. The
    // caller has set the clip.
    void Draw(const DrawText& run, std::string_view text, int screenHeight);
    // The pixels a run would cover, laid out as Draw lays it out (its lines wrapped at maxWidth,
    // 0 for none): for checks that a text fits its box. Zero without a usable font.
    struct Extent {
        float width = 0.0f;
        float height = 0.0f;
        int lines = 0;
    };
    Extent Measure(std::string_view text, float size, float maxWidth, bool bold, float lineSpacing = 1.0f);

    // Ages the cache; once per frame.
    void EndFrame();
    size_t cachedCount() const { return _cache.size(); }

private:
    struct Face {
        std::filesystem::path dir;
        std::string file;
        std::string bytes;  // the whole font file; SDL_ttf reads glyphs from it as it needs them
        bool tried = false;
        bool usable = false;
        bool synthesiseBold = false;
        float heightPerPoint = 0.0f;  // line height of the font per point of size
        std::map<int, TTF_Font*> sizes;
    };

    struct Key {
        std::string text;
        int fontSize = 0;
        int wrapPixels = 0;
        int linePitch = 0;
        uint8_t flags = 0;  // bold, horizontal alignment
    };
    struct KeyView {
        std::string_view text;
        int fontSize = 0;
        int wrapPixels = 0;
        int linePitch = 0;
        uint8_t flags = 0;
    };
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(const Key& k) const {
            return Hash(KeyView{k.text, k.fontSize, k.wrapPixels, k.linePitch, k.flags});
        }
        size_t operator()(const KeyView& k) const { return Hash(k); }
        static size_t Hash(const KeyView& k);
    };
    struct KeyEqual {
        using is_transparent = void;
        static KeyView View(const Key& k) { return {k.text, k.fontSize, k.wrapPixels, k.linePitch, k.flags}; }
        static const KeyView& View(const KeyView& k) { return k; }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            const KeyView& x = View(a);
            const KeyView& y = View(b);
            return x.fontSize == y.fontSize && x.wrapPixels == y.wrapPixels && x.linePitch == y.linePitch &&
                   x.flags == y.flags && x.text == y.text;
        }
    };
    struct Rendered {
        SDL_Texture* texture = nullptr;  // nullptr: nothing to show (only blanks)
        int width = 0;
        int height = 0;
        uint32_t lastUsed = 0;
    };

    TTF_Font* Font(bool bold, bool cjk, int pixels);
    Face& FaceOf(bool bold, bool cjk) { return cjk ? (bold ? _cjkBold : _cjk) : (bold ? _bold : _regular); }
    // Opens the CJK face of the current language when it is not the one open; false when there is
    // none to draw with.
    bool PrepareCjk();
    void CloseFace(Face& face);
    bool OpenFace(Face& face);
    Rendered Render(TTF_Font* font, const KeyView& key);
    // The run's '\n' lines, each wrapped at wrapPixels (0: not wrapped), into _lines: the one
    // layout that drawing and measuring share.
    void LayOutLines(TTF_Font* font, std::string_view text, int wrapPixels);
    void WrapParagraph(TTF_Font* font, std::string_view paragraph, int wrapPixels);
    int Width(TTF_Font* font, const std::string& line) const;
    void EvictOldest();

    SDL_Renderer* _renderer = nullptr;
    std::filesystem::path _fontDir;
    bool _ttfReady = false;
    Face _regular;
    Face _bold;
    Face _cjk;
    Face _cjkBold;  // always the CJK face drawn heavier
    std::string _cjkLanguage;
    int _maxTexture = 8192;
    bool _reportedTooLarge = false;
    bool _reportedRenderFailure = false;
    uint32_t _frame = 0;
    std::unordered_map<Key, Rendered, KeyHash, KeyEqual> _cache;
    std::vector<std::string> _lines;  // scratch for laying out a run
};

}  // namespace pellora
