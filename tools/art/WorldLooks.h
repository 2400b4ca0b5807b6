#pragma once

// The colours of each of the five worlds: the meadow, the dunes, the marsh, the frost and the
// ashes. The field's tiles and the scenery around it are drawn once per world; the meadow's sprites
// keep their plain names, the others' carry the world's suffix ("cell_ground_w3").

#include <array>
#include <string>

#include "art/Painter.h"

namespace pellora::art {

struct WorldLook {
    int world = 1;
    Rgba ground, bladeDark, bladeLight;  // the grass (sand, moss, snow, ash) and what grows in it
    Rgba road;
    Rgba earth;  // the plots' soil
    Rgba hedge;  // the border around the field
    Rgba leaf;   // trees, bushes and treetops
    Rgba stone;
    Rgba water, waterDeep, rim;  // ponds: an oasis, a bog, ice, lava
    std::array<Rgba, 4> petals;
    bool snow = false;    // white caps on trees and stones
    bool embers = false;  // glowing specks: the ashes

    // "" for the meadow, "_w2" to "_w5" for the others.
    std::string Suffix() const { return world == 1 ? "" : "_w" + std::to_string(world); }
};

const std::array<WorldLook, 5>& WorldLooks();
inline const WorldLook& Meadow() { return WorldLooks()[0]; }

}  // namespace pellora::art
