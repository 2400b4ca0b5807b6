#pragma once

// What the game controller and the menu demo need of a level's waves.

#include <cstdint>

#include "enemies/Wave.h"

namespace pellora {

class IWavesBuilder {
public:
    virtual ~IWavesBuilder() = default;
    // waveNumber counts from 1.
    virtual Wave CreateWave(int32_t waveNumber) = 0;
    virtual int32_t GetWavesCount() const = 0;
};

}  // namespace pellora
