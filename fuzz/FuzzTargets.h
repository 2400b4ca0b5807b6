#pragma once

// What the fuzzers feed their inputs to, shared with the regression test that replays every input
// that ever made one of them fail. Each returns normally for any input; a fault shows as a crash,
// a sanitizer report, an uncaught exception or an abort on a broken promise (a value read back
// that is not the one written).

#include <string_view>

namespace pellora::fuzz {

// A level file: read, checked, and when the reader takes it, written and read back unchanged.
void LevelText(std::string_view data);

// A progress file found in the data folder: the store opens it, a value is written, and a second
// opening sees what the first had plus that value. A file it could not read is kept aside whole.
void PrefsFile(std::string_view data);

// A play script: the first byte picks the level and the frame step, the rest is the script, run
// by the play command's driver when it is short enough to run in a moment.
void PlayScript(std::string_view data);

}  // namespace pellora::fuzz
