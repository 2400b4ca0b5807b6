#pragma once

// The colours of the cues that tell a player "may" from "may not": where a dragged tower may stand
// and where not, and the sell button armed for its second press. The usual palette is green and
// red; a player with red-green or blue-yellow colour-vision deficiency chooses one whose colours
// stay apart for them (the settings page, PlayerSettings::ColourVision). Every cue also differs by
// more than its colour (the cursor's shape, the button's words), so no state rests on colour alone.

#include "platform/math/Vec.h"
#include "vocabulary/PlayerSettings.h"

namespace pellora {

struct CueColours {
    Color allowed;    // a tower may stand here
    Color refused;    // it may not
    Color sellArmed;  // the next press sells: a tint over the button's own picture
};

namespace CuePalette {

const CueColours& For(PlayerSettings::ColourVision vision);
// The palette the player chose.
const CueColours& Current();

}  // namespace CuePalette

}  // namespace pellora
