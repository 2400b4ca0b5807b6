#pragma once

// pellora3 play LEVEL --script FILE|- [--data-dir DIR] [--seed N] [--dt SECONDS] [--dev]
//
// Plays the game scene without a window, driven by a script of input actions, and prints what
// happens as JSON lines, each with the game time "t". The script is JSON lines, one action per
// line, run in order; blank lines are skipped. Time passes only through "wait" and "frames":
//   {"wait": S}                       real seconds of frames (rounded up to whole frames)
//   {"frames": N}
//   {"tap": [row, col]}               press one frame, release the next, on that cell's centre
//   {"tap_world": [x, y]}             the same on a world point, through the camera
//   {"tap_screen": [px, py]}          the same on a screen point (pixels, y up)
//   {"press": "ObjectName"}           press and release on the centre of an active UI element
//   {"drag": "ObjectName", "to_world": [x, y]}
//                                     press on the element, move over several frames, release with
//                                     the pointer at that world point (a dragged tower lands one
//                                     finger offset above it)
//   {"drag": "ObjectName", "to_cell": [row, col]}
//                                     the same, released where a dragged tower lands on that cell
//   {"swipe": [[px, py], [qx, qy]]}   press at a screen point, move over several frames, release
//                                     at the other (pans the camera over the field)
//   {"key": "Escape"}                 down one frame, up the next
//   {"hold": "U", "frames": N}        held for N frames
//   {"state": true}                   one line {"t": ..., "state": {...}}, with the notice shown
//                                     (the answer to a refused move) or null
// A bad script line is reported with its line number and exit code 2, as are a folder or a text of
// more than MAX_PLAY_SCRIPT_BYTES given as the script. A level the checker finds problems in is not
// played: one line per problem on stderr, exit code 1.
//
// The parts: PlayScript (reading the script), PlayOptions (the command line), PlayRun (the run).

#include "app/Command.h"
#include "app/PlayOptions.h"
#include "app/PlayRun.h"
#include "app/PlayScript.h"

namespace pellora {

int RunPlayCommand(CommandArgs args, CommandIo& io);

}  // namespace pellora
