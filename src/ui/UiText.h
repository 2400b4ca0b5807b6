#pragma once

// Small helpers shared by the interface components: localised texts and object lookups by name.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vocabulary/Enums.h"

namespace pellora {

class GameObject;
class Input;

namespace UiText {

// The text for key in the player's language; the key itself when no services are installed
// (a tool building the interface without a program around it).
std::string Localised(std::string_view key);
// The text for key, or nothing when no table has it (for texts that only some levels have).
std::optional<std::string> LocalisedIfAny(std::string_view key);

// A text that names the pointer's press, for how the player presses: the key's own text ("Tap
// ...") under a finger, its "_click" form ("Click ...") under a mouse.
std::string LocalisedForPointer(std::string_view key, bool touch);
// The same, naming the gamepad's button ("Press A") while a gamepad is what the player last used,
// where the table has a "_pad" text.
std::string LocalisedForDevice(std::string_view key, const Input& input);

// text with "{0}", "{1}", ... replaced by the arguments; unknown numbers stay as they are.
std::string Format(std::string text, const std::vector<std::string>& arguments);

// The word for a number of lives in the player's language ("1 life", "10 lives"; Russian has a
// third form for 2 to 4).
std::string LivesWord(int count);
// Characters (not bytes) of a UTF-8 text.
size_t CharacterCount(std::string_view text);

// The localised name of a tower kind ("Simple", "Rocket", "Laser", "Upgrade"); the number for
// any other value.
std::string TowerKindName(TowerTypes kind);

// The first object named `name` in the subtree below `root` (root excluded), depth first,
// active or not; nullptr when there is none.
GameObject* FindInChildren(GameObject& root, std::string_view name);

// The price text of a tower or ability button: the number, or "Max" when there is nothing more
// to buy (price 0).
std::string PriceText(int price);

}  // namespace UiText

}  // namespace pellora
