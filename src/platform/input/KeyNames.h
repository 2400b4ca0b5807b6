#pragma once

// The names keys go by in game code and scripts: "A" to "Z", "0" to "9", "F1" to "F12",
// "Escape" (also the phone's back key), "Space", "Return", "Tab", "Backspace", "Delete",
// "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
// "UpArrow", "DownArrow", "LeftArrow", "RightArrow", "Plus", "Minus".
// Backends translate their own key codes into these; Input accepts any name, so a typo in game
// code simply never fires, while scripts are checked against this list.

#include <string>
#include <string_view>
#include <vector>

namespace pellora::KeyNames {

bool IsKnown(std::string_view name);
const std::vector<std::string>& All();

}  // namespace pellora::KeyNames
