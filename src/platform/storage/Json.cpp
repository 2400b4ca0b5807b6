#include "platform/storage/Json.h"

#include "platform/core/Printable.h"

namespace pellora {

namespace {

// The library's own words are short; anything longer has quoted input.
constexpr size_t MAX_MESSAGE_LENGTH = 400;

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
        if (end != std::string_view::npos) what.remove_prefix(end + 2);
    }
    // The reader quotes the token it stopped in, which can be the rest of the file (a string
    // without its closing quote): only its start goes into the message.
    constexpr std::string_view LAST_READ = "last read: '";
    const size_t at = what.find(LAST_READ);
    const size_t close = what.rfind('\'');
    if (at != std::string_view::npos && close != std::string_view::npos && close >= at + LAST_READ.size()) {
        const size_t start = at + LAST_READ.size();
        return OneLine(what.substr(0, start)) + Printable(what.substr(start, close - start)) +
               OneLine(what.substr(close));
    }
    return Printable(what, MAX_MESSAGE_LENGTH);
}

std::optional<Json> ParseJson(std::string_view text, std::string& error) { return Parse<Json>(text, error); }

std::optional<OrderedJson> ParseOrderedJson(std::string_view text, std::string& error) {
    return Parse<OrderedJson>(text, error);
}

}  // namespace pellora
