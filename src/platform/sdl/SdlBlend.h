#pragma once

// The blend SDL's software renderer does for a see-through copy or fill onto the window, done by
// hand on whole rows at a time. SDL works a pixel at a time with its formats taken apart, and for
// tinted copies takes the tint apart again on every pixel; with the source made ready once
// (premultiplied, see BlendOver) the same pixels come out several times faster.

#include <cstdint>

namespace pellora {

// Blends count source pixels onto the window's (XRGB8888) pixels in dst. Each source pixel holds
// 255 minus its alpha in the top byte and below it its colour already times its alpha, divided by
// 255 rounded down, as SDL takes it before blending. Each channel becomes the source's plus the
// old one times the source's 255 minus alpha, divided by 255 rounded down: SDL's own arithmetic.
// The top byte of dst comes out 0, as SDL leaves it.
void BlendOver(uint32_t* dst, const uint32_t* src, int count);

// A source pixel for BlendOver: the colour r, g, b at alpha a, neither yet multiplied.
inline uint32_t BlendSource(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    return ((255u - a) << 24) | ((r * a) / 255u << 16) | ((g * a) / 255u << 8) | (b * a) / 255u;
}

// A source pixel for BlendOver from an ARGB8888 one tinted by r, g, b, a, as SDL's colour and
// alpha mods tint a copy: each channel times its mod, divided by 255 rounded down.
inline uint32_t TintedBlendSource(uint32_t argb, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    auto tinted = [argb](int shift, uint32_t mod) { return (((argb >> shift) & 0xFFu) * mod) / 255u; };
    return BlendSource(tinted(16, r), tinted(8, g), tinted(0, b), tinted(24, a));
}

// One pixel of BlendOver: the source pixel src blended onto the window's pixel dst.
inline uint32_t BlendPixel(uint32_t dst, uint32_t src) {
    const uint32_t rest = src >> 24;
    uint32_t redBlue = (dst & 0x00FF00FFu) * rest;
    redBlue = ((redBlue + 0x00010001u + ((redBlue >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    uint32_t green = ((dst >> 8) & 0xFFu) * rest;
    green = ((green + 1u + (green >> 8)) >> 8) << 8;
    return (src & 0x00FFFFFFu) + redBlue + green;
}

}  // namespace pellora
