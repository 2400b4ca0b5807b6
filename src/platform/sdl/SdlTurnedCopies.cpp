/*
 * Resamples large sprites at a fixed turn and keeps the results for reuse. Find looks a copy up by
 * image id, image corner, shown size and step; on a miss it has Make sample the image, then stores
 * the result if the pixel budget allows. A hit reads nothing from the image, so pixels changed
 * under the same id do not show until the copy is gone. Find stamps copies with the frame counter,
 * which EndFrame advances to drop stale ones, and _pixels must follow each insertion and removal.
 */
#include "platform/sdl/SdlTurnedCopies.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace pellora {

namespace {

constexpr float PI = 3.14159265358979f;

}  // namespace

size_t SdlTurnedCopies::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<const void*>()(k.id);
    for (int v : {k.x, k.y, k.width, k.height, k.step}) h = h * 1000003u ^ std::hash<int>()(v);
    return h;
}

// Whole turns fall away in the remainder, which keeps the sign of a negative angle, hence the
// added TURN_STEPS: -90 degrees gives -16, then 48, the same step as 270.
int SdlTurnedCopies::StepOf(float degrees) {
    const float steps = degrees / (360.0f / static_cast<float>(TURN_STEPS));
    const long step = std::lround(steps) % TURN_STEPS;
    return static_cast<int>(step < 0 ? step + TURN_STEPS : step);
}

SdlTurnedCopies::Copy SdlTurnedCopies::Make(const Image& image, int width, int height, int step) {
    // The turned rectangle on a screen counted downward, centred on the copy's centre: its
    // top-left corner, and its edges along the image's width and height, as the window's own
    // sampling of a turned sprite takes them.
    const float turn = static_cast<float>(step) * (2.0f * PI / static_cast<float>(TURN_STEPS));
    const float c = std::cos(turn), s = std::sin(turn);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // y up: across = (c, s) * w, up = (-s, c) * h; y down flips the second components.
    const float acrossX = c * w, acrossY = -s * w;
    const float alongX = s * h, alongY = c * h;  // from the top edge down to the bottom one
    const float boxW = std::fabs(acrossX) + std::fabs(alongX), boxH = std::fabs(acrossY) + std::fabs(alongY);
    Copy copy;
    // The two extra pixels leave a clear margin around the box: at step 0 a width of 100 gives
    // 102, and originX is 1.
    copy.width = static_cast<int>(std::ceil(boxW)) + 2;
    copy.height = static_cast<int>(std::ceil(boxH)) + 2;
    const float originX = 0.5f * static_cast<float>(copy.width) - 0.5f * (acrossX + alongX);
    const float originY = 0.5f * static_cast<float>(copy.height) - 0.5f * (acrossY + alongY);
    const float acrossSq = acrossX * acrossX + acrossY * acrossY, alongSq = alongX * alongX + alongY * alongY;
    // Edges divided by their squared length, so that a dot product with them runs from 0 to 1
    // across the image, whatever the shown size.
    const float uX = acrossX / acrossSq, uY = acrossY / acrossSq, vX = alongX / alongSq,
                vY = alongY / alongSq;
    copy.pixels.assign(static_cast<size_t>(copy.width) * static_cast<size_t>(copy.height), 0u);
    copy.rowRuns.reserve(static_cast<size_t>(copy.height) + 1);
    const auto* rows = static_cast<const uint8_t*>(image.pixels);
    for (int y = 0; y < copy.height; ++y) {
        copy.rowRuns.push_back(static_cast<uint32_t>(copy.runs.size()));
        uint32_t* out = copy.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(copy.width);
        int runStart = -1;
        // One step past the row's end, where pixel stays 0, closes a run that reaches the last
        // column.
        for (int x = 0; x <= copy.width; ++x) {
            uint32_t pixel = 0;
            if (x < copy.width) {
                const float dx = static_cast<float>(x) + 0.5f - originX,
                            dy = static_cast<float>(y) + 0.5f - originY;
                const float u = dx * uX + dy * uY, v = dx * vX + dy * vY;
                if (u >= 0.0f && u < 1.0f && v >= 0.0f && v < 1.0f) {
                    const int sx =
                        std::min(static_cast<int>(u * static_cast<float>(image.width)), image.width - 1);
                    const int sy =
                        std::min(static_cast<int>(v * static_cast<float>(image.height)), image.height - 1);
                    pixel = reinterpret_cast<const uint32_t*>(rows + static_cast<ptrdiff_t>(image.y + sy) *
                                                                         image.pitch)[image.x + sx];
                }
                out[x] = pixel;
            }
            const bool shows = (pixel >> 24) != 0;
            if (shows && runStart < 0) runStart = x;
            if (!shows && runStart >= 0) {
                copy.runs.emplace_back(static_cast<uint16_t>(runStart), static_cast<uint16_t>(x - runStart));
                runStart = -1;
            }
        }
    }
    // The closing entry lets row y's runs be read as rowRuns[y] up to rowRuns[y + 1], the last row
    // included.
    copy.rowRuns.push_back(static_cast<uint32_t>(copy.runs.size()));
    return copy;
}

const SdlTurnedCopies::Copy* SdlTurnedCopies::Find(const void* id, const Image& image, int width, int height,
                                                   int step) {
    // The upper limit also keeps run starts and lengths within 16 bits: 4096 x 4096 turned by 45
    // degrees is under 5800 pixels wide.
    if (width < MIN_SIDE || height < MIN_SIDE || width > 4096 || height > 4096) return nullptr;
    const Key key{id, image.x, image.y, width, height, step};
    if (auto it = _copies.find(key); it != _copies.end()) {
        it->second.lastUsed = _frame;
        return &it->second;
    }
    Copy copy = Make(image, width, height, step);
    const int64_t pixels = static_cast<int64_t>(copy.pixels.size());
    if (_pixels + pixels > MAX_PIXELS) return nullptr;
    _pixels += pixels;
    copy.lastUsed = _frame;
    // Map elements stay put when others are added, so the pointer holds until EndFrame or Clear
    // removes this copy.
    return &_copies.emplace(key, std::move(copy)).first->second;
}

void SdlTurnedCopies::EndFrame() {
    ++_frame;
    for (auto it = _copies.begin(); it != _copies.end();) {
        // The counter has already advanced, so a copy used in the frame just ended has an age of
        // 1.
        if (_frame - it->second.lastUsed > UNUSED_FRAMES) {
            _pixels -= static_cast<int64_t>(it->second.pixels.size());
            it = _copies.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlTurnedCopies::Clear() {
    _copies.clear();
    _pixels = 0;
}

}  // namespace pellora
