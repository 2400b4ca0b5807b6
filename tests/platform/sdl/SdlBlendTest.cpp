// The hand-made blend onto the window: every alpha over every shade beneath must give exactly
// SDL's arithmetic (each product divided by 255 rounded down), in the vector part of a row and in
// its leftover pixels alike, and leave no channel carrying into the next.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/sdl/SdlBlend.h"

namespace pellora {
namespace {

uint32_t Expected(uint32_t r, uint32_t g, uint32_t b, uint32_t a, uint32_t d) {
    auto channel = [&](uint32_t c, int shift) {
        const uint32_t under = (d >> shift) & 0xFFu;
        return ((c * a) / 255u + ((255u - a) * under) / 255u) << shift;
    };
    return channel(r, 16) | channel(g, 8) | channel(b, 0);
}

TEST(SdlBlend, EveryAlphaOverEveryShadeIsSdlsArithmetic) {
    // One pixel for each alpha and shade beneath, and a few more so that the row ends in
    // leftovers; started one pixel in as well, so that the vector part starts unaligned.
    for (int start : {0, 1}) {
        constexpr int N = 256 * 256 + 3;
        std::vector<uint32_t> dst(N), src(N), want(N);
        for (int i = 0; i < N; ++i) {
            const uint32_t a = (static_cast<uint32_t>(i) >> 8) & 0xFFu, d = static_cast<uint32_t>(i) & 0xFFu;
            const uint32_t r = (d * 7u + a) & 0xFFu, g = 255u - a, b = (a * 13u + 5u) & 0xFFu;
            // The window's unused top byte may hold anything.
            dst[i] = 0xAB000000u | (d << 16) | ((255u - d) << 8) | (d ^ 0x5Au);
            src[i] = BlendSource(r, g, b, a);
            want[i] = Expected(r, g, b, a, dst[i]);
        }
        BlendOver(dst.data() + start, src.data() + start, N - start);
        int apart = 0;
        for (int i = start; i < N; ++i) apart += dst[i] != want[i] ? 1 : 0;
        EXPECT_EQ(apart, 0) << "starting at " << start;
        if (start == 1) {
            EXPECT_EQ(dst[0], 0xAB00FF5Au) << "before the row: untouched";
        }
    }
}

TEST(SdlBlend, OpaqueCoversAndClearLeavesAlone) {
    struct Case {
        const char* what;
        uint32_t a;
        uint32_t under;
        uint32_t want;
    };
    const std::vector<Case> cases = {
        {"opaque covers", 255, 0x00123456u, 0x00C08040u},
        {"clear leaves the colour beneath", 0, 0xFF123456u, 0x00123456u},
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> dst(5, c.under), src(5, BlendSource(0xC0, 0x80, 0x40, c.a));
        BlendOver(dst.data(), src.data(), 5);
        for (uint32_t v : dst) EXPECT_EQ(v, c.want) << c.what;
    }
}

}  // namespace
}  // namespace pellora
