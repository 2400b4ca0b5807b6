#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "vocabulary/CuePalette.h"

namespace pellora {
namespace {

using Vision = PlayerSettings::ColourVision;
using Matrix = std::array<std::array<double, 3>, 3>;

// How a colour looks with a full dichromacy: the matrices of Machado, Oliveira and Fernandes
// (2009) at severity 1, applied to linear RGB.
const Matrix PROTANOPIA{
    {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
const Matrix DEUTERANOPIA{
    {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
const Matrix TRITANOPIA{
    {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}};
const Matrix NORMAL{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

double Linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

struct Lab {
    double l, a, b;
};

constexpr double PLOT[3] = {0x7A / 255.0, 0x52 / 255.0, 0x30 / 255.0};
constexpr double ROAD[3] = {0xDC / 255.0, 0xC0 / 255.0, 0x8E / 255.0};

// A colour as the eye sees it, in CIELAB (D65): a cursor laid over an earth plot by its alpha, a
// button's tint multiplied into its picture's own colour.
Lab Seen(const Color& cue, const Matrix& eye, bool tintOfTheSellCoin = false) {
    constexpr double SELL_COIN[3] = {0xF2 / 255.0, 0xA0 / 255.0, 0x3D / 255.0};
    double over[3] = {cue.r * cue.a + PLOT[0] * (1 - cue.a), cue.g * cue.a + PLOT[1] * (1 - cue.a),
                      cue.b * cue.a + PLOT[2] * (1 - cue.a)};
    if (tintOfTheSellCoin) {
        over[0] = cue.r * SELL_COIN[0];
        over[1] = cue.g * SELL_COIN[1];
        over[2] = cue.b * SELL_COIN[2];
    }
    double rgb[3];
    for (int i = 0; i < 3; ++i) {
        rgb[i] = 0;
        for (int j = 0; j < 3; ++j) rgb[i] += eye[i][j] * Linear(over[j]);
        rgb[i] = std::clamp(rgb[i], 0.0, 1.0);
    }
    const double x = (0.4124 * rgb[0] + 0.3576 * rgb[1] + 0.1805 * rgb[2]) / 0.95047;
    const double y = 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
    const double z = (0.0193 * rgb[0] + 0.1192 * rgb[1] + 0.9505 * rgb[2]) / 1.08883;
    auto f = [](double t) {
        return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0;
    };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double Difference(const Color& a, const Color& b, const Matrix& eye, bool tints = false) {
    const Lab p = Seen(a, eye, tints), q = Seen(b, eye, tints);
    return std::hypot(p.l - q.l, p.a - q.a, p.b - q.b);
}

// Each palette keeps "may" and "may not", and the armed sell against the plain one, well apart
// (a CIE76 difference of at least 30, past "clearly different") for the eyes it is made for,
// simulated; the usual palette does so for usual vision.
TEST(CuePalette, EachPaletteKeepsItsCuesApartForTheEyesItIsFor) {
    struct Case {
        Vision palette;
        const char* eyeName;
        const Matrix* eye;
    };
    const Case cases[] = {
        {Vision::Usual, "usual", &NORMAL},
        {Vision::RedGreen, "protanopia", &PROTANOPIA},
        {Vision::RedGreen, "deuteranopia", &DEUTERANOPIA},
        {Vision::RedGreen, "usual", &NORMAL},
        {Vision::BlueYellow, "tritanopia", &TRITANOPIA},
        {Vision::BlueYellow, "usual", &NORMAL},
    };
    constexpr double ENOUGH = 30.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.eyeName) + " with palette " + std::to_string(static_cast<int>(c.palette)));
        const CueColours& cues = CuePalette::For(c.palette);
        EXPECT_GE(Difference(cues.allowed, cues.refused, *c.eye), ENOUGH);
        EXPECT_GE(Difference(cues.sellArmed, Color::White(), *c.eye, true), ENOUGH);
        EXPECT_EQ(cues.allowed.a, cues.refused.a) << "only the colour differs between the two cursors";
        // The refusal shows over the road too, where a dragged tower is refused most often.
        const Color road{static_cast<float>(ROAD[0]), static_cast<float>(ROAD[1]),
                         static_cast<float>(ROAD[2]), 1};
        const Color refusedOnRoad{cues.refused.r * cues.refused.a + road.r * (1 - cues.refused.a),
                                  cues.refused.g * cues.refused.a + road.g * (1 - cues.refused.a),
                                  cues.refused.b * cues.refused.a + road.b * (1 - cues.refused.a), 1};
        EXPECT_GE(Difference(refusedOnRoad, road, *c.eye), 25.0);
    }
}

// The reason for the choice: under red-green deficiency the usual cursor colours come much closer
// together (deuteranopia: about 13 apart) than the palette made for it keeps them (about 90).
TEST(CuePalette, TheRedGreenPaletteDoesBetterThanTheUsualOneForRedGreenEyes) {
    for (const Matrix* eye : {&PROTANOPIA, &DEUTERANOPIA}) {
        const CueColours& usual = CuePalette::For(Vision::Usual);
        const CueColours& chosen = CuePalette::For(Vision::RedGreen);
        EXPECT_GT(Difference(chosen.allowed, chosen.refused, *eye),
                  1.5 * Difference(usual.allowed, usual.refused, *eye));
    }
}

}  // namespace
}  // namespace pellora
