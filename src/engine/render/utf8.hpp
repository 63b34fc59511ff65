#pragma once
// UTF-8 for the interface texts: the five languages' strings arrive as UTF-8 and are drawn
// glyph by glyph. Damaged bytes become U+FFFD so a bad string shows as a visible mark
// instead of being cut short.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tf::render {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Decodes one code point starting at `pos` and moves `pos` past it. Overlong forms,
// surrogates, values above U+10FFFF and cut-off sequences decode as U+FFFD, consuming one byte.
char32_t decodeUtf8(std::string_view text, std::size_t& pos);
std::u32string decodeUtf8(std::string_view text);
void appendUtf8(std::string& out, char32_t codepoint);
// Removes the last whole code point (the console's backspace).
void popBackUtf8(std::string& text);

}  // namespace tf::render
