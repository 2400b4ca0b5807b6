#include "platform/core/Printable.h"

namespace pellora {

namespace {

// A UTF-8 character that a cut split leaves an invalid tail; drop it, keep a complete one.
std::string_view WithoutCutCharacterAtEnd(std::string_view text) {
    size_t start = text.size();
    size_t continuation = 0;
    while (start > 0 && continuation < 3 && (static_cast<unsigned char>(text[start - 1]) & 0xC0) == 0x80) {
        --start;
        ++continuation;
    }
    if (start == 0) return text.substr(0, text.size() - continuation);
    const unsigned char lead = static_cast<unsigned char>(text[start - 1]);
    size_t length = 1;
    if ((lead & 0xE0) == 0xC0)
        length = 2;
    else if ((lead & 0xF0) == 0xE0)
        length = 3;
    else if ((lead & 0xF8) == 0xF0)
        length = 4;
    if (length == 1) return text;  // an ASCII or stray byte: kept as it is
    if (continuation + 1 < length) return text.substr(0, start - 1);
    return text;
}

}  // namespace

std::string Printable(std::string_view text, size_t max) {
    const bool cut = text.size() > max;
    if (cut) text = WithoutCutCharacterAtEnd(text.substr(0, max));
    std::string result = OneLine(text);
    if (cut) result += "...";
    return result;
}

std::string OneLine(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        result += (u < 0x20 || u == 0x7F) ? '?' : c;
    }
    return result;
}

}  // namespace pellora
