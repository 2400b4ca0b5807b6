/*
 * Wraps the library's throwing parser so that bad input comes back as nothing plus a reason. Both
 * public parsers share one template and differ only in the document type.
 */
#include "platform/storage/Json.h"

namespace pellora {

namespace {

template <typename J>
std::optional<J> Parse(std::string_view text, std::string& error) {
    try {
        return J::parse(text.begin(), text.end());
    } catch (const std::exception& e) {
        // Written only on failure; after a success the caller's string keeps what it held.
        error = JsonErrorText(e);
        return std::nullopt;
    }
}

}  // namespace

std::string JsonErrorText(const std::exception& e) {
    std::string_view what = e.what();
    if (what.starts_with("[json.exception.")) {
        auto end = what.find("] ");
        // "[json.exception.parse_error.101] parse error" becomes "parse error"; text without the
        // closing bracket and space stays whole.
        if (end != std::string_view::npos) what.remove_prefix(end + 2);
    }
    return std::string(what);
}

std::optional<Json> ParseJson(std::string_view text, std::string& error) { return Parse<Json>(text, error); }

std::optional<OrderedJson> ParseOrderedJson(std::string_view text, std::string& error) {
    return Parse<OrderedJson>(text, error);
}

}  // namespace pellora
