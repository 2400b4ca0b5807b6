#include "platform/sdl/SdlBlend.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pellora {

// x / 255 rounded down, exactly, for x up to 255 * 255, is (x + 1 + (x >> 8)) >> 8: no division,
// and it fits in 16 bits, so it runs on two channels in one word and on eight in a vector.

void BlendOver(uint32_t* dst, const uint32_t* src, int count) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1);
    const __m128i colour = _mm_set1_epi32(0x00FFFFFF);
    auto divide = [one](__m128i x) {
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
    };
    for (; i + 4 <= count; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        // Each pixel's rest over its four 16-bit channels: two pixels a vector.
        __m128i rest = _mm_srli_epi32(s, 24);
        rest = _mm_or_si128(rest, _mm_slli_epi32(rest, 16));
        const __m128i low = _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi32(rest, rest));
        const __m128i high = _mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi32(rest, rest));
        const __m128i under = _mm_and_si128(_mm_packus_epi16(divide(low), divide(high)), colour);
        // The two never pass 255 together: no channel carries.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_add_epi8(under, _mm_and_si128(s, colour)));
    }
#endif
    for (; i < count; ++i) dst[i] = BlendPixel(dst[i], src[i]);
}

}  // namespace pellora
