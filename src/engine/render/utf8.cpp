/*
 * Converts between UTF-8 bytes and code points and removes the last character of a string.
 * Decoding moves a shared position forward by at least one byte on every call, so the whole-string
 * loop ends even on damaged input.
 */
#include "engine/render/utf8.hpp"

namespace tf::render {

// `pos` must be below text.size(), because the lead byte is read without a check.
char32_t decodeUtf8(std::string_view text, std::size_t& pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    int extra = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        // `minimum` is the smallest value that needs this length. C0 80 decodes to 0, below 0x80,
        // and is rejected as overlong.
        extra = 1, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, cp = lead & 0x07, minimum = 0x10000;
    } else {
        ++pos;
        return kReplacementCharacter;
    }
    if (pos + static_cast<std::size_t>(extra) >= text.size()) {
        ++pos;
        return kReplacementCharacter;
    }
    for (int i = 1; i <= extra; ++i) {
        const unsigned char b = byte(pos + static_cast<std::size_t>(i));
        // Only the lead byte is consumed, so E2 41 42 yields U+FFFD and then A and B.
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return kReplacementCharacter;
        }
        // Each continuation byte adds six bits: E2 82 AC gives 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return kReplacementCharacter;
    }
    pos += static_cast<std::size_t>(extra) + 1;
    return cp;
}

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    // A code point takes at least one byte, so this is enough room.
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) out.push_back(decodeUtf8(text, pos));
    return out;
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacementCharacter;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        // U+00E9 becomes C3 A9.
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

void popBackUtf8(std::string& text) {
    if (text.empty()) return;
    std::size_t i = text.size() - 1;
    // Step back over continuation bytes, at most three, to the lead byte.
    int steps = 0;
    while (i > 0 && steps < 3 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) {
        --i;
        ++steps;
    }
    // Cuts the lead byte too. In a damaged string a stray continuation byte may be cut instead.
    text.resize(i);
}

}  // namespace tf::render
