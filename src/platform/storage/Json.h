#pragma once

// The one place that includes the JSON library. Json keeps object members sorted by name (good for
// files people diff); OrderedJson keeps them in insertion order, for records whose member order is
// part of the format (level files, event parameters).

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace pellora {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// Parses text; on failure returns nothing and puts a readable reason (line and column, without the
// library's exception tag) in error.
std::optional<Json> ParseJson(std::string_view text, std::string& error);
std::optional<OrderedJson> ParseOrderedJson(std::string_view text, std::string& error);

// The library's exception text without its "[json.exception.parse_error.101] " tag.
std::string JsonErrorText(const std::exception& e);

}  // namespace pellora
