#pragma once

// The calls into the page's JS module (web/pellora.js): its WebGL drawing, its Web Audio sound,
// the canvas's size, the file system's lasting copy, and the browser's frame callback. The one
// file that includes emscripten's headers is WebPage.cpp; everything else in the web backend goes
// through these plain functions.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace pellora::WebPage {

// --- drawing ---
// The page decodes an atlas page from the packed file at path, as texture number page.
void LoadAtlasPage(int page, const std::string& path);
void BeginFrame(int width, int height, uint32_t clearRgba);
// count vertices (the renderer's 20-byte records, three per triangle) on an atlas page (-1: plain
// colour), inside a clip in canvas pixels y down (width < 0: no clip).
void DrawTriangles(int page, int clipX, int clipY, int clipWidth, int clipHeight, const void* vertices,
                   int count);
struct TextRun {
    float x = 0.0f, y = 0.0f;  // canvas pixels, y down
    float size = 0.0f, rotation = 0.0f, maxWidth = 0.0f, lineSpacing = 1.0f;
    uint32_t rgba = 0;
    int alignment = 0;  // TextAnchor
    bool bold = false;
    int clipX = 0, clipY = 0, clipWidth = -1, clipHeight = -1;
};
void DrawText(std::string_view text, const TextRun& run);
void EndFrame();

// --- the canvas ---
// Its size in device pixels.
int CanvasWidth();
int CanvasHeight();
// Device pixels per inch of the screen: a phone's CSS pixel is smaller than a desktop's.
float DotsPerInch();
// Whether the system asks pages for less motion (the prefers-reduced-motion media query).
bool PrefersReducedMotion();

// --- sound ---
void PlayOneShot(const std::string& clip, float volume);
void StartVoice(int id, const std::string& clip, float volume, bool loop);
void SetVoiceVolume(int id, float volume);
void StopVoice(int id);

// --- the browser ---
// Opens an address in a new tab, with no hold on this page; false when the browser refused.
bool OpenUrl(const std::string& url);
// Asks that the screen does not dim or lock while on (where the browser can: a wake lock), and
// lets it go when off.
void KeepScreenOn(bool on);
// Asks the browser to show the page full screen, or to leave it. Browsers grant it only just
// after a press of the player's, which is when the game asks; what the page then is comes back
// as a FullScreenChanged input event (also when the browser leaves full screen by itself).
void SetFullScreen(bool on);
// Hands text on through the system's share sheet, or the clipboard where there is none; the
// outcome comes back through pellora_web_share_done (WebShare.cpp).
void Share(const std::string& text);
// Vibrates for a moment, where the device can.
void Vibrate(int milliseconds);

// --- files and the loop ---
// Copies the in-memory files under the data folder to the browser's lasting storage (IndexedDB),
// in the background; calls that come while one runs are folded into one more.
void SyncFiles();
// Milliseconds of a monotonic clock.
double Now();
// Hands the frame to the browser: frame runs once per displayed frame until it returns false.
// Does not return.
[[noreturn]] void RunMainLoop(std::function<bool()> frame);

}  // namespace pellora::WebPage
