/*
 * Bridges plain C++ functions to the page's JavaScript. Each EM_JS block is a JavaScript body with
 * a C signature, so the wrappers below turn bools into 0 or 1, strings into pointers and a TextRun
 * into two arrays before crossing. Apart from the motion query and the opening of a URL, those
 * bodies call Module.pelloraWeb, which must exist before the first such call. The loop works the
 * other way: RunMainLoop stores the frame function, and the browser then calls LoopCallback until
 * that function returns false.
 */
#include "platform/web/WebPage.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <utility>

namespace pellora::WebPage {

namespace {

// clang-format off
EM_JS(void, js_load_atlas, (int page, const char* path), { Module.pelloraWeb.loadAtlas(page, UTF8ToString(path)); });
// A uint32_t reaches JavaScript as a signed number; >>> 0 makes it unsigned again, so 0xFF000000
// is passed on as 4278190080 and not as -16777216.
EM_JS(void, js_begin_frame, (int w, int h, uint32_t clear), { Module.pelloraWeb.beginFrame(w, h, clear >>> 0); });
// ptr crosses as a plain number, the address of the vertices in the module's memory; nothing is
// copied on this side.
EM_JS(void, js_triangles, (int page, int cx, int cy, int cw, int ch, const void* ptr, int count),
      { Module.pelloraWeb.triangles(page, cx, cy, cw, ch, ptr, count); });
// The length goes along because a string_view need not end in a zero byte; without it UTF8ToString
// would read on past the text.
EM_JS(void, js_text, (const char* text, int length, const float* f, const int* i),
      { Module.pelloraWeb.text(UTF8ToString(text, length), f, i); });
EM_JS(void, js_end_frame, (), { Module.pelloraWeb.endFrame(); });
EM_JS(int, js_canvas_width, (), { return Module.pelloraWeb.canvasWidth(); });
EM_JS(int, js_canvas_height, (), { return Module.pelloraWeb.canvasHeight(); });
EM_JS(double, js_dots_per_inch, (), { return Module.pelloraWeb.dotsPerInch(); });
// A browser without matchMedia counts as having no preference and gives 0.
EM_JS(int, js_prefers_reduced_motion, (), {
    return window.matchMedia && window.matchMedia('(prefers-reduced-motion: reduce)').matches ? 1 : 0;
});
EM_JS(void, js_one_shot, (const char* clip, float volume), { Module.pelloraWeb.playOneShot(UTF8ToString(clip), volume); });
EM_JS(void, js_start_voice, (int id, const char* clip, float volume, int loop),
      { Module.pelloraWeb.startVoice(id, UTF8ToString(clip), volume, loop != 0); });
EM_JS(void, js_voice_volume, (int id, float volume), { Module.pelloraWeb.setVoiceVolume(id, volume); });
EM_JS(void, js_stop_voice, (int id), { Module.pelloraWeb.stopVoice(id); });
// window.open gives null when the browser blocks the tab. Clearing opener cuts the new page's
// handle on this one.
EM_JS(int, js_open_url, (const char* url), {
    const w = window.open(UTF8ToString(url), '_blank');
    if (!w) return 0;
    w.opener = null;
    return 1;
});
EM_JS(void, js_sync_files, (), { Module.pelloraWeb.syncFiles(); });
EM_JS(void, js_keep_screen_on, (int on), { Module.pelloraWeb.keepScreenOn(on !== 0); });
EM_JS(void, js_set_full_screen, (int on), { Module.pelloraWeb.setFullScreen(on !== 0); });
EM_JS(void, js_share, (const char* text), { Module.pelloraWeb.share(UTF8ToString(text)); });
EM_JS(void, js_vibrate, (int ms), { Module.pelloraWeb.vibrate(ms); });
EM_JS(void, js_frame_start, (), { Module.pelloraWeb.frameShown(); });
EM_JS(void, js_game_ended, (), { Module.pelloraWeb.gameEnded(); });
// clang-format on

std::function<bool()>& LoopFrame() {
    // Kept in a static because the main loop callback is a bare function pointer that takes no
    // argument, and the frame must outlive the call that set it.
    static std::function<bool()> s_frame;
    return s_frame;
}

// Runs once per browser frame: the page is told first, then the game's frame runs, and true means
// go on.
void LoopCallback() {
    js_frame_start();
    if (LoopFrame()()) return;
    // A tab cannot close itself: the page says the game is over instead of freezing on its frame.
    emscripten_cancel_main_loop();
    // Comes after the cancel, so the loop is already stopped when the page hears of the end.
    js_game_ended();
}

}  // namespace

void LoadAtlasPage(int page, const std::string& path) { js_load_atlas(page, path.c_str()); }
void BeginFrame(int width, int height, uint32_t clearRgba) { js_begin_frame(width, height, clearRgba); }
void DrawTriangles(int page, int clipX, int clipY, int clipWidth, int clipHeight, const void* vertices,
                   int count) {
    js_triangles(page, clipX, clipY, clipWidth, clipHeight, vertices, count);
}
// The slot order in both arrays is a contract with the page's text function, which gets only two
// addresses: change it on both sides together. The arrays live on this stack frame, so they may be
// read only during the call.
void DrawText(std::string_view text, const TextRun& run) {
    const float f[6] = {run.x, run.y, run.size, run.rotation, run.maxWidth, run.lineSpacing};
    // The cast keeps all 32 bits of the colour, though a value from 0x80000000 up reads as
    // negative here.
    const int i[7] = {static_cast<int>(run.rgba),
                      run.alignment,
                      run.bold ? 1 : 0,
                      run.clipX,
                      run.clipY,
                      run.clipWidth,
                      run.clipHeight};
    js_text(text.data(), static_cast<int>(text.size()), f, i);
}
void EndFrame() { js_end_frame(); }
int CanvasWidth() { return js_canvas_width(); }
int CanvasHeight() { return js_canvas_height(); }
float DotsPerInch() { return static_cast<float>(js_dots_per_inch()); }
bool PrefersReducedMotion() { return js_prefers_reduced_motion() != 0; }
void PlayOneShot(const std::string& clip, float volume) { js_one_shot(clip.c_str(), volume); }
void StartVoice(int id, const std::string& clip, float volume, bool loop) {
    js_start_voice(id, clip.c_str(), volume, loop ? 1 : 0);
}
void SetVoiceVolume(int id, float volume) { js_voice_volume(id, volume); }
void StopVoice(int id) { js_stop_voice(id); }
bool OpenUrl(const std::string& url) { return js_open_url(url.c_str()) != 0; }
void SyncFiles() { js_sync_files(); }
void KeepScreenOn(bool on) { js_keep_screen_on(on ? 1 : 0); }
void SetFullScreen(bool on) { js_set_full_screen(on ? 1 : 0); }
void Share(const std::string& text) { js_share(text.c_str()); }
void Vibrate(int milliseconds) { js_vibrate(milliseconds); }
double Now() { return emscripten_get_now(); }

void RunMainLoop(std::function<bool()> frame) {
    // Must be stored before the loop is set, since nothing after that call runs.
    LoopFrame() = std::move(frame);
    // 0 frames a second: the browser's own display rate (requestAnimationFrame); simulate an
    // endless loop so main's objects stay alive.
    emscripten_set_main_loop(LoopCallback, 0, 1);
    // With 1 as its last argument emscripten_set_main_loop leaves by a JavaScript throw instead of
    // returning, which is what keeps the noreturn promise.
    __builtin_unreachable();
}

}  // namespace pellora::WebPage
