#pragma once

// Turned sprites kept ready at fixed steps of the turn, for blending by hand onto the window.
// Sampling a turned sprite costs a division of the picture into its pixels' places in the image,
// pixel by pixel; a rocket's explosion (a few hundred pixels across, standing at the turn of its
// rocket while it fades) and the like come back frame after frame at the same size and turn. So
// a large turned sprite is sampled once at the nearest of TURN_STEPS turns, into a picture of its
// own with the runs of pixels that show in each row, and from then on only blended, tint and all.
// What goes unused for a while is dropped, and the whole stays under a budget of pixels.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace pellora {

class SdlTurnedCopies {
public:
    // Turns kept per sprite and size: one every 360 / TURN_STEPS degrees.
    static constexpr int TURN_STEPS = 64;
    // Sprites shown smaller than this (pixels, both sides) are sampled as they are: cheap anyway,
    // and small ones turn all the time (tower heads).
    static constexpr int MIN_SIDE = 96;
    static constexpr uint32_t UNUSED_FRAMES = 240;
    static constexpr int64_t MAX_PIXELS = 6 * 1024 * 1024;

    // A sprite's image: where its pixels are (ARGB8888 rows, `pitch` bytes apart) and its size.
    struct Image {
        const void* pixels = nullptr;
        int pitch = 0;
        int x = 0, y = 0, width = 0, height = 0;
    };
    // One kept copy: width x height pixels (ARGB8888, untinted), centred on (width / 2, height / 2),
    // and per row the runs [start, start + length) of pixels that are not clear.
    struct Copy {
        int width = 0, height = 0;
        std::vector<uint32_t> pixels;
        std::vector<uint32_t> rowRuns;  // per row, where its runs begin in runs; one more at the end
        std::vector<std::pair<uint16_t, uint16_t>> runs;
        uint32_t lastUsed = 0;
    };

    // The turn step nearest to degrees (counter-clockwise, y up).
    static int StepOf(float degrees);

    // The copy of the sprite shown width x height pixels at the turn step; made now if needed
    // (nullptr when it would not fit the budget). id tells one image from another.
    const Copy* Find(const void* id, const Image& image, int width, int height, int step);
    void EndFrame();
    void Clear();
    size_t count() const { return _copies.size(); }

private:
    struct Key {
        const void* id;
        int x, y, width, height, step;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    static Copy Make(const Image& image, int width, int height, int step);

    std::unordered_map<Key, Copy, KeyHash> _copies;
    int64_t _pixels = 0;
    uint32_t _frame = 1;
};

}  // namespace pellora
