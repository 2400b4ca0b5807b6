#pragma once

// A world coordinate to the whole cell it falls in: v + 0.5 truncated toward zero for v > 0,
// v - 0.5 truncated otherwise, so halves round away from zero. The level builder and the level
// grid share it, so a point maps to the same cell in both.

#include <cstdint>

namespace pellora {

inline int32_t RoundToCell(float v) {
    return v > 0.0f ? static_cast<int32_t>(v + 0.5f) : static_cast<int32_t>(v - 0.5f);
}

}  // namespace pellora
