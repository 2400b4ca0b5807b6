/*
 * Draws and measures text with SDL_ttf, turning each distinct run into one white texture that is
 * tinted, placed and turned when drawn. Draw picks a face and a point size, builds a cache key and
 * calls Render on a miss; Render and Measure both break text into _lines through LayOutLines.
 * Faces are opened on first use and keep one font per point size. Text with Chinese, Japanese or
 * Korean characters goes to a separate face whose file follows the current language. EndFrame
 * moves the frame count on and drops runs that have gone unused.
 */
#include "platform/sdl/SdlText.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/render/DrawList.h"
#include "platform/services/Localisation.h"
#include "platform/services/Services.h"
#include "platform/storage/FileIO.h"

namespace pellora {

namespace fs = std::filesystem;

namespace {

constexpr const char* REGULAR_FILE = "DejaVuSans.ttf";
constexpr const char* BOLD_FILE = "DejaVuSans-Bold.ttf";
// The size a face is first opened at to learn how tall its lines are per point.
constexpr int PROBE_POINTS = 64;

// Bit 0 of a key's flags; the horizontal alignment sits above it. Bold and right-aligned is 1 | (2
// << 1) = 5.
constexpr uint8_t BOLD_FLAG = 1;
enum HorizontalAlign : uint8_t { ALIGN_LEFT = 0, ALIGN_CENTER = 1, ALIGN_RIGHT = 2 };

// Where the anchor sits in the block, as shares of its width and height from its top-left, and
// how its lines line up; in the order of TextAnchor.
struct AnchorPlace {
    float x, y;
    uint8_t align;
};
// Indexed by the numeric value of TextAnchor, so a change to the order of that enum has to be made
// here too.
constexpr AnchorPlace ANCHOR_PLACES[] = {
    {0.0f, 0.0f, ALIGN_LEFT}, {0.5f, 0.0f, ALIGN_CENTER}, {1.0f, 0.0f, ALIGN_RIGHT},
    {0.0f, 0.5f, ALIGN_LEFT}, {0.5f, 0.5f, ALIGN_CENTER}, {1.0f, 0.5f, ALIGN_RIGHT},
    {0.0f, 1.0f, ALIGN_LEFT}, {0.5f, 1.0f, ALIGN_CENTER}, {1.0f, 1.0f, ALIGN_RIGHT},
};

// A value beyond the table falls back to the first entry, the top left.
AnchorPlace PlaceOf(TextAnchor anchor) {
    const auto i = static_cast<size_t>(anchor);
    return i < std::size(ANCHOR_PLACES) ? ANCHOR_PLACES[i] : ANCHOR_PLACES[0];
}

Uint8 Channel(float v) {
    if (!(v > 0.0f)) return 0;  // also NaN
    return v >= 1.0f ? 255 : static_cast<Uint8>(std::lround(v * 255.0f));
}

// Length in bytes of the UTF-8 character that starts at text[i] (1 for a stray byte).
size_t CharLength(std::string_view text, size_t i) {
    // Starting at 1 guarantees that callers move forward even on a stray continuation byte.
    size_t n = 1;
    while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
    return n;
}

// Whether a text holds a character of the Chinese, Japanese or Korean scripts (or their
// punctuation and full-width forms), which only the CJK font draws.
bool NeedsCjk(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const size_t n = CharLength(text, i);
        // A three-byte character with lead 0xE1 starts at U+1000, just below the first range
        // tested, so shorter characters and lower leads need no decoding.
        if (lead >= 0xE1 && n >= 3) {
            // The lead byte gives its low bits and each following byte six more. E6 97 A5 gives 6,
            // then 0x197, then 0x65E5, which lies in the range 0x2E80 to 0x9FFF.
            uint32_t c = lead & (lead >= 0xF0 ? 0x07u : 0x0Fu);
            for (size_t k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
            if ((c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x9FFF) ||
                (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
                (c >= 0xFF00 && c <= 0xFFEF) || c >= 0x20000)
                return true;
        }
        i += n;
    }
    return false;
}

constexpr const char* CJK_LANGUAGES[] = {"zh", "ja", "ko"};
constexpr const char* CJK_DEFAULT = "ja";

}  // namespace

// Works on a view, so Draw can look a run up with the caller's text and copies the string only
// when it adds an entry.
size_t SdlText::KeyHash::Hash(const KeyView& k) {
    size_t h = std::hash<std::string_view>{}(k.text);
    for (size_t v : {static_cast<size_t>(k.fontSize), static_cast<size_t>(k.wrapPixels),
                     static_cast<size_t>(k.linePitch), static_cast<size_t>(k.flags)})
        h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h;
}

SdlText::SdlText(SDL_Renderer* renderer, fs::path fontDir)
    : SdlText(renderer, std::move(fontDir), fs::path()) {}

SdlText::SdlText(SDL_Renderer* renderer, fs::path fontDir, fs::path cjkFontDir)
    : _renderer(renderer), _fontDir(std::move(fontDir)) {
    // Only directories and names are set here; no font file is read until a run needs it.
    _regular.dir = _bold.dir = _fontDir;
    _regular.file = REGULAR_FILE;
    _bold.file = BOLD_FILE;
    _cjk.dir = _cjkBold.dir = std::move(cjkFontDir);
    if (TTF_Init() != 0) {
        Log::Error(std::string("Text: the font library does not start (") + TTF_GetError() +
                   "); text is not drawn");
        return;
    }
    _ttfReady = true;
    SDL_RendererInfo info;
    // A renderer may report 0 for no stated limit; _maxTexture then keeps its initial value.
    // Otherwise the smaller side counts, as Render checks width and height against the same
    // number.
    if (_renderer && SDL_GetRendererInfo(_renderer, &info) == 0 && info.max_texture_width > 0 &&
        info.max_texture_height > 0)
        _maxTexture = std::min(info.max_texture_width, info.max_texture_height);
}

// Fonts have to be closed while the library still runs, so TTF_Quit comes last, and only if
// TTF_Init succeeded.
SdlText::~SdlText() {
    for (auto& [key, r] : _cache)
        if (r.texture) SDL_DestroyTexture(r.texture);
    for (Face* face : {&_regular, &_bold, &_cjk, &_cjkBold}) CloseFace(*face);
    if (_ttfReady) TTF_Quit();  // counted by SDL_ttf: another user keeps it running
}

void SdlText::CloseFace(Face& face) {
    for (auto& [points, font] : face.sizes) TTF_CloseFont(font);
    face.sizes.clear();
}

// Reads the file into face.bytes and opens it once at the probe size. Setting tried before
// anything can fail means a missing or broken file is read and reported once, not on every draw.
bool SdlText::OpenFace(Face& face) {
    face.tried = true;
    const fs::path path = face.dir / face.file;
    std::string error;
    const ReadStatus status = FileIO::ReadText(path, face.bytes, error);
    const bool bold = &face == &_bold;
    const std::string instead = bold             ? "; bold text uses the regular font"
                                : &face == &_cjk ? "; Chinese, Japanese and Korean letters are not drawn"
                                                 : "; text is not drawn";
    if (status != ReadStatus::Ok) {
        Log::Error(
            "Text: " + (status == ReadStatus::Missing ? "no font at \"" + path.string() + "\"" : error) +
            instead);
        return false;
    }
    // SDL does not copy this memory: fonts go on reading from face.bytes, which must stay
    // unchanged while any of them is open. The 1 passed to TTF_OpenFontRW hands it the stream to
    // close, even on failure.
    SDL_RWops* rw = SDL_RWFromConstMem(face.bytes.data(), static_cast<int>(face.bytes.size()));
    TTF_Font* probe = rw ? TTF_OpenFontRW(rw, 1, PROBE_POINTS) : nullptr;
    if (!probe || TTF_FontHeight(probe) <= 0) {
        Log::Error("Text: \"" + path.string() + "\" is not a usable font (" + TTF_GetError() + ")" + instead);
        if (probe) TTF_CloseFont(probe);
        face.bytes.clear();
        return false;
    }
    // Lets a line height in pixels be turned into points. A face 75 pixels high at 64 points has
    // 75 / 64 = 1.17 per point, so a 30 pixel line asks for 25.6 points.
    face.heightPerPoint = static_cast<float>(TTF_FontHeight(probe)) / static_cast<float>(PROBE_POINTS);
    // The probe stays open as the face's 64 point font, so Font finds it again without a second
    // open.
    face.sizes.emplace(PROBE_POINTS, probe);
    face.usable = true;
    return true;
}

// Picks the font file for the current language, falling back to Japanese when the language is not
// exactly one of the listed codes or no services are installed. Returns false when that file
// cannot be used; callers then take the regular or bold face.
bool SdlText::PrepareCjk() {
    std::string language = CJK_DEFAULT;
    if (Services::IsInstalled()) {
        const std::string& current = Services::Current().GetLocalisation().Language();
        for (const char* code : CJK_LANGUAGES)
            if (current == code) language = current;
    }
    if (language != _cjkLanguage) {
        // Another language draws the same characters its own way: runs drawn so far go.
        for (auto& [key, r] : _cache)
            if (r.texture) SDL_DestroyTexture(r.texture);
        // Keys do not hold the language, so an old run would otherwise be found again. The whole
        // cache is emptied, runs in other scripts included; they are rendered anew when next
        // drawn.
        _cache.clear();
        for (Face* face : {&_cjk, &_cjkBold}) {
            CloseFace(*face);
            fs::path dir = face->dir;
            *face = Face{};
            // The reset also clears tried and usable, so the new language's file gets its own
            // attempt; only the directory carries over.
            face->dir = std::move(dir);
            face->file = "cjk-" + language + ".otf";
        }
        _cjkLanguage = language;
    }
    if (!_cjk.tried) OpenFace(_cjk);
    return _cjk.usable;
}

TTF_Font* SdlText::Font(bool bold, bool cjk, int points) {
    Face& face = FaceOf(bold, cjk);
    Face& regular = cjk ? _cjk : _regular;
    if (cjk && bold && !face.tried) {
        // The cut CJK font has one weight: bold runs draw it heavier.
        face.tried = true;
        if (!regular.tried) OpenFace(regular);
        if (regular.usable) {
            face.usable = true;
            face.synthesiseBold = true;
            face.heightPerPoint = regular.heightPerPoint;
        }
    } else if (!face.tried && !OpenFace(face) && bold) {
        // Without the bold file, bold runs use the regular file drawn heavier by SDL_ttf.
        if (!regular.tried) OpenFace(regular);
        if (regular.usable) {
            face.usable = true;
            face.synthesiseBold = true;
            face.heightPerPoint = regular.heightPerPoint;
        }
    }
    if (!face.usable) return nullptr;
    if (points <= 0) return nullptr;
    const auto it = face.sizes.find(points);
    if (it != face.sizes.end()) return it->second;
    // A synthesised bold face has no bytes of its own and reads those of the regular face. It
    // still opens separate fonts, because the bold style is set on the font object and would
    // otherwise thicken regular text as well.
    const std::string& bytes = face.synthesiseBold ? regular.bytes : face.bytes;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, points) : nullptr;
    if (!font) {
        if (!_reportedRenderFailure)
            Log::Error("Text: cannot open the font at " + std::to_string(points) + " points (" +
                       TTF_GetError() + ")");
        _reportedRenderFailure = true;
        return nullptr;
    }
    if (face.synthesiseBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    face.sizes.emplace(points, font);
    return font;
}

// A line that cannot be measured counts as 0 wide, so Render leaves it blank.
int SdlText::Width(TTF_Font* font, const std::string& line) const {
    if (line.empty()) return 0;
    int w = 0, h = 0;
    return TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0 ? w : 0;
}

// Fills lines greedily: a word joins the current line if the whole still fits, otherwise it starts
// the next and the space before it is dropped. Appends to _lines, at least one line even for an
// empty paragraph.
void SdlText::WrapParagraph(TTF_Font* font, std::string_view paragraph, int wrapPixels) {
    std::string current;
    bool first = true;
    size_t start = 0;
    // The test is <= so that text after a final space, though empty, is still handled: "a " gives
    // the words "a" and "", which keeps the trailing space.
    while (start <= paragraph.size()) {
        size_t end = paragraph.find(' ', start);
        if (end == std::string_view::npos) end = paragraph.size();
        const std::string_view word = paragraph.substr(start, end - start);
        std::string candidate = current;
        if (!first) candidate += ' ';
        candidate += word;
        // The first word is taken whatever its width, since there is no earlier line to close; if
        // it is too wide it is broken below.
        if (first || Width(font, candidate) <= wrapPixels) {
            current = std::move(candidate);
        } else {
            _lines.push_back(std::move(current));
            current = std::string(word);
        }
        first = false;
        // A word wider than the line on its own is broken between characters, as many on each
        // line as SDL_ttf says fit (at least one, so a narrow width still moves on).
        if (Width(font, current) > wrapPixels) {
            size_t from = 0;
            while (from < current.size()) {
                // SDL_ttf shapes all it is given; a piece of characters enough for one line
                // (each at least a pixel wide) keeps a long word from costing its square.
                size_t piece = 0;
                // Takes at most wrapPixels + 1 characters, so a width of 200 measures no more than
                // 201 at a time.
                for (int c = 0; c <= wrapPixels && from + piece < current.size(); ++c)
                    piece += CharLength(current, from + piece);
                const std::string window = current.substr(from, piece);
                int extent = 0, count = 0;
                // SDL_ttf reports how many characters fit, not bytes, so the count is walked
                // through CharLength next. A failed measurement counts as none, which puts a
                // single character on the line.
                if (TTF_MeasureUTF8(font, window.c_str(), wrapPixels, &extent, &count) != 0) count = 0;
                size_t bytes = 0;
                for (int c = 0; c < count && bytes < window.size(); ++c) bytes += CharLength(window, bytes);
                if (bytes == 0) bytes = CharLength(current, from);
                // The last piece is not pushed: it stays in current, so the words that follow can
                // share its line.
                if (from + bytes >= current.size()) break;
                _lines.push_back(current.substr(from, bytes));
                from += bytes;
            }
            current.erase(0, from);
        }
        start = end + 1;
    }
    _lines.push_back(std::move(current));
}

// Replaces _lines with the lines of the text, wrapped only when wrapPixels is positive. Empty
// lines are kept: "a\n\nb" gives three, and a final line break adds an empty one. The result
// therefore has at least one line, which the height sums rely on when they subtract 1.
void SdlText::LayOutLines(TTF_Font* font, std::string_view text, int wrapPixels) {
    _lines.clear();
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view paragraph = text.substr(start, end - start);
        // Drops the carriage return of Windows line ends, which would otherwise be passed on as a
        // character.
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
        if (wrapPixels > 0)
            WrapParagraph(font, paragraph, wrapPixels);
        else
            _lines.emplace_back(paragraph);
        start = end + 1;
    }
}

// Paints all lines of a run onto one surface and turns it into a texture. On failure, or when
// there is nothing to show, it returns a Rendered without a texture. Draw caches that as well, so
// a hopeless run is not tried again on every frame.
SdlText::Rendered SdlText::Render(TTF_Font* font, const KeyView& key) {
    LayOutLines(font, key.text, key.wrapPixels);

    std::vector<int> widths;
    int width = 0;
    for (const std::string& line : _lines) {
        widths.push_back(Width(font, line));
        width = std::max(width, widths.back());
    }
    const int lineHeight = TTF_FontHeight(font);
    // The pitch separates the tops of the lines, and the last one needs its full height. Three
    // lines of height 30 at pitch 36 take 30 + 2 * 36 = 102 pixels.
    const int height = lineHeight + static_cast<int>(_lines.size() - 1) * key.linePitch;
    Rendered out;
    if (width <= 0 || height <= 0) return out;  // only blanks
    if (width > _maxTexture || height > _maxTexture) {
        if (!_reportedTooLarge)
            Log::Error("Text: a run of " + std::to_string(key.text.size()) + " bytes would be " +
                       std::to_string(width) + " x " + std::to_string(height) +
                       " pixels, more than a texture holds; it is not drawn");
        // The same run may come back frame after frame, so the message is given once for the life
        // of this object.
        _reportedTooLarge = true;
        return out;
    }
    SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!block) {
        if (!_reportedRenderFailure)
            Log::Error(std::string("Text: cannot make a picture of a text run: ") + SDL_GetError());
        _reportedRenderFailure = true;
        return out;
    }
    // Transparent white, not transparent black: glyph edges blended onto it stay white, so the
    // colour given at drawing time comes out as it is, without dark fringes.
    SDL_FillRect(block, nullptr, SDL_MapRGBA(block->format, 255, 255, 255, 0));
    const SDL_Color white{255, 255, 255, 255};
    for (size_t i = 0; i < _lines.size(); ++i) {
        // A blank line draws nothing but still takes up its pitch, as the position below comes
        // from the index i.
        if (widths[i] <= 0) continue;
        SDL_Surface* line = TTF_RenderUTF8_Blended(font, _lines[i].c_str(), white);
        if (!line) continue;
        SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_BLEND);
        const uint8_t align = static_cast<uint8_t>(key.flags >> 1);
        SDL_Rect at{0, static_cast<int>(i) * key.linePitch, line->w, line->h};
        // Lines are shifted within the widest one: a 60 pixel line in a 100 pixel block starts at
        // 20 when centred and at 40 when right-aligned.
        if (align == ALIGN_CENTER)
            at.x = (width - widths[i]) / 2;
        else if (align == ALIGN_RIGHT)
            at.x = width - widths[i];
        SDL_BlitSurface(line, nullptr, block, &at);
        SDL_FreeSurface(line);
    }
    out.texture = SDL_CreateTextureFromSurface(_renderer, block);
    SDL_FreeSurface(block);
    if (!out.texture) {
        if (!_reportedRenderFailure)
            Log::Error(std::string("Text: cannot make a texture of a text run: ") + SDL_GetError());
        _reportedRenderFailure = true;
        return out;
    }
    SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(out.texture, SDL_ScaleModeLinear);
    out.width = width;
    out.height = height;
    return out;
}

// Draws one run with its anchor at run.position, where y counts upwards from the bottom of the
// screen. Empty text, sizes that are not positive and finite, places or angles that are not finite
// and fully transparent colours draw nothing.
void SdlText::Draw(const DrawText& run, std::string_view text, int screenHeight) {
    if (!_ttfReady || !_renderer || text.empty()) return;
    if (!(run.size > 0.0f) || !std::isfinite(run.size) || !std::isfinite(run.position.x) ||
        !std::isfinite(run.position.y) || !std::isfinite(run.rotation) || run.color.a <= 0.0f)
        return;
    const bool cjk = NeedsCjk(text) && PrepareCjk();
    // Opening the probe size first makes sure the face has been tried and its heightPerPoint is
    // set before the division below.
    TTF_Font* probe = Font(run.bold, cjk, PROBE_POINTS);
    if (!probe) return;
    const Face& face = FaceOf(run.bold, cjk);
    // size is the height of a line; SDL_ttf sizes fonts in points, a little less than that.
    const float wanted = run.size / face.heightPerPoint;
    const int points = static_cast<int>(std::lround(
        std::clamp(wanted, static_cast<float>(MIN_FONT_SIZE), static_cast<float>(MAX_FONT_SIZE))));
    TTF_Font* font = Font(run.bold, cjk, points);
    if (!font) return;
    const int lineHeight = TTF_FontHeight(font);
    // Clamped sizes are drawn scaled so the block still covers what was asked for.
    const bool clamped = wanted < static_cast<float>(MIN_FONT_SIZE) - 0.5f ||
                         wanted > static_cast<float>(MAX_FONT_SIZE) + 0.5f;
    // Rounding to whole points alone does not count as clamping: 25.6 wanted points are drawn at
    // 26 with scale 1, so the glyphs are not resampled.
    const float scale = clamped && lineHeight > 0 ? run.size / static_cast<float>(lineHeight) : 1.0f;

    float spacing = run.lineSpacing;
    // Spacing that is not finite falls back to 1, as clamp cannot repair NaN. At 0 all lines lie
    // on top of each other.
    if (!std::isfinite(spacing)) spacing = 1.0f;
    spacing = std::clamp(spacing, 0.0f, 10.0f);
    const AnchorPlace place = PlaceOf(run.alignment);
    KeyView key;
    key.text = text;
    key.fontSize = points;
    // Wrapping happens in the block's own pixels, before scaling: a limit of 300 at scale 2 wraps
    // at 150. At least 1 is kept because 0 means no wrapping, and the upper cap keeps the rounded
    // value within an int.
    key.wrapPixels = run.maxWidth > 0.0f && std::isfinite(run.maxWidth)
                         ? std::max(1, static_cast<int>(std::lround(std::min(run.maxWidth / scale, 1.0e6f))))
                         : 0;
    key.linePitch = static_cast<int>(std::lround(static_cast<float>(lineHeight) * spacing));
    // Only the horizontal alignment goes into the key, since it moves lines within the picture.
    // Colour, rotation and the vertical anchor are applied while drawing, so changing them reuses
    // the texture.
    key.flags = static_cast<uint8_t>((run.bold ? BOLD_FLAG : 0) | (place.align << 1));

    auto it = _cache.find(key);
    if (it == _cache.end()) {
        // Room is made before the new run goes in, so the cache does not grow past MAX_CACHED.
        if (_cache.size() >= MAX_CACHED) EvictOldest();
        it = _cache
                 .emplace(Key{std::string(key.text), key.fontSize, key.wrapPixels, key.linePitch, key.flags},
                          Render(font, key))
                 .first;
    }
    Rendered& r = it->second;
    // Stamped before the texture is checked, so a run that could not be rendered also stays cached
    // while it is being asked for.
    r.lastUsed = _frame;
    if (!r.texture) return;

    const float w = static_cast<float>(r.width) * scale;
    const float h = static_cast<float>(r.height) * scale;
    // The anchor as an offset from the block's top-left corner; it is both subtracted from the
    // position and used as the centre of rotation, so the anchor point stays put when the text
    // turns.
    const SDL_FPoint pivot{place.x * w, place.y * h};
    // Flips y: on a screen 600 high, a position of 100 with a pivot of 10 puts the top edge at 600
    // - 100 - 10 = 490.
    const SDL_FRect dst{run.position.x - pivot.x, static_cast<float>(screenHeight) - run.position.y - pivot.y,
                        w, h};
    // Absurd sizes and places would overflow the renderer's integer pixels; nothing of them
    // could show anyway.
    if (!(w < 1.0e5f && h < 1.0e5f && std::fabs(dst.x) < 1.0e6f && std::fabs(dst.y) < 1.0e6f)) return;
    // The cached glyphs are white, so multiplying by the colour gives exactly that colour. The
    // mods are set on every draw because runs with different colours share one texture.
    SDL_SetTextureColorMod(r.texture, Channel(run.color.r), Channel(run.color.g), Channel(run.color.b));
    SDL_SetTextureAlphaMod(r.texture, Channel(run.color.a));
    if (run.rotation == 0.0f)
        SDL_RenderCopyF(_renderer, r.texture, nullptr, &dst);
    else  // counter-clockwise with y up is clockwise-negative with SDL's y down
        SDL_RenderCopyExF(_renderer, r.texture, nullptr, &dst, -run.rotation, &pivot, SDL_FLIP_NONE);
}

// Goes through the same choice of face, size and wrapping as Draw but makes no texture. It
// overwrites _lines and, through PrepareCjk, may empty the cache when the language has changed.
// Returns a default Extent when the text is empty or no font is available.
SdlText::Extent SdlText::Measure(std::string_view text, float size, float maxWidth, bool bold,
                                 float lineSpacing) {
    Extent out;
    if (!_ttfReady || text.empty() || !(size > 0.0f) || !std::isfinite(size)) return out;
    const bool cjk = NeedsCjk(text) && PrepareCjk();
    if (!Font(bold, cjk, PROBE_POINTS)) return out;
    const Face& face = FaceOf(bold, cjk);
    const float wanted = size / face.heightPerPoint;
    const int points = static_cast<int>(std::lround(
        std::clamp(wanted, static_cast<float>(MIN_FONT_SIZE), static_cast<float>(MAX_FONT_SIZE))));
    TTF_Font* font = Font(bold, cjk, points);
    if (!font) return out;
    const int lineHeight = TTF_FontHeight(font);
    // Rounding moves the size by at most half a point, so a larger difference means that the size
    // was clamped, as in Draw.
    const float scale = lineHeight > 0 && std::fabs(wanted - static_cast<float>(points)) > 0.5f
                            ? size / static_cast<float>(lineHeight)
                            : 1.0f;
    const int wrap = maxWidth > 0.0f ? std::max(1, static_cast<int>(std::lround(maxWidth / scale))) : 0;
    LayOutLines(font, text, wrap);
    int width = 0;
    for (const std::string& line : _lines) width = std::max(width, Width(font, line));
    const int pitch =
        static_cast<int>(std::lround(static_cast<float>(lineHeight) * std::clamp(lineSpacing, 0.0f, 10.0f)));
    out.width = static_cast<float>(width) * scale;
    // The same sum as in Render, scaled back to the size asked for.
    out.height = static_cast<float>(lineHeight + static_cast<int>(_lines.size() - 1) * pitch) * scale;
    out.lines = static_cast<int>(_lines.size());
    return out;
}

// Searches the whole cache for the run with the smallest lastUsed; among equals the first one met
// goes.
void SdlText::EvictOldest() {
    auto oldest = _cache.begin();
    for (auto it = _cache.begin(); it != _cache.end(); ++it)
        if (it->second.lastUsed < oldest->second.lastUsed) oldest = it;
    // In an empty cache begin() equals end(), and there is nothing to erase.
    if (oldest == _cache.end()) return;
    if (oldest->second.texture) SDL_DestroyTexture(oldest->second.texture);
    _cache.erase(oldest);
}

// Belongs once at the end of each frame, as lastUsed is measured in these steps. The sweep runs on
// every 64th call, so a run can outlive UNUSED_FRAMES by up to 64 frames.
void SdlText::EndFrame() {
    ++_frame;
    if (_frame % 64 != 0) return;
    for (auto it = _cache.begin(); it != _cache.end();) {
        if (_frame - it->second.lastUsed > UNUSED_FRAMES) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            // erase returns the next entry, so the loop goes on without touching the removed one.
            it = _cache.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace pellora
