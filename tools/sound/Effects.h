#pragma once

#include "sound/Recipes.h"
#include "sound/Synth.h"

namespace pellora::sound {

// Renders an effect: its layers mixed, the echo, the saturation, then silence at both ends and
// the peak set. Exactly round(seconds * SAMPLE_RATE) samples.
Samples RenderEffect(const EffectRecipe& recipe);

}  // namespace pellora::sound
