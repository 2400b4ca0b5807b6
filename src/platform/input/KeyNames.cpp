/*
 * Builds the list of key names once and checks names against it with a linear, case-sensitive
 * search. IsKnown goes through All, so the two cannot disagree.
 */
#include "platform/input/KeyNames.h"

#include <algorithm>

namespace pellora::KeyNames {

const std::vector<std::string>& All() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (char c = 'A'; c <= 'Z'; ++c) v.emplace_back(1, c);
        for (char c = '0'; c <= '9'; ++c) v.emplace_back(1, c);
        for (int f = 1; f <= 12; ++f) v.push_back("F" + std::to_string(f));
        for (const char* n : {"Escape", "Space", "Return", "Tab", "Backspace", "Delete", "LeftShift",
                              "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt", "UpArrow",
                              "DownArrow", "LeftArrow", "RightArrow", "Plus", "Minus"})
            v.emplace_back(n);
        return v;
    }();
    return names;
}

bool IsKnown(std::string_view name) {
    const auto& all = All();
    return std::find(all.begin(), all.end(), name) != all.end();
}

}  // namespace pellora::KeyNames
