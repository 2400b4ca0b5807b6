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
uint32_t BlendSource(uint32_t r, uint32_t g, uint32_t b, uint32_t a);

}  // namespace pellora
