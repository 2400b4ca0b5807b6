#pragma once

// Small helpers shared by the interface components: localised texts and object lookups by name.

#include <string>
#include <string_view>

namespace pellora {

class GameObject;

namespace UiText {

// The text for key in the player's language; the key itself when no services are installed
// (a tool building the interface without a program around it).
std::string Localised(std::string_view key);

// The first object named `name` in the subtree below `root` (root excluded), depth first,
// active or not; nullptr when there is none.
GameObject* FindInChildren(GameObject& root, std::string_view name);

// The price text of a tower or ability button: the number, or "Max" when there is nothing more
// to buy (price 0).
std::string PriceText(int price);

}  // namespace UiText

}  // namespace pellora
