/*
 * Checks UTF-8 decoding, encoding and deletion from the end of a string. Decoding serves as the
 * yardstick for the other two, so its own table of valid and damaged input matters most.
 */
#include "engine/render/utf8.hpp"

#include <gtest/gtest.h>

namespace tf::render {
namespace {

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::u32string expected;
};

TEST(Utf8, DecodesValidTextAndMarksDamagedBytes) {
    // Each damaged byte here becomes its own U+FFFD, and decoding resumes at the next byte: the
    // three bytes of an encoded surrogate give three marks, and a lead byte followed by "A" gives
    // one mark and keeps the "A".
    const std::vector<DecodeCase> cases = {
        {"ascii", "Crew", U"Crew"},
        {"cyrillic Es then latin", "\xD0\xA1rew", U"\u0421rew"},
        {"three-byte apostrophe", "l\xE2\x80\x99\xC5\x93il", U"l\u2019\u0153il"},
        {"four bytes", "\xF0\x9F\x9A\xA2", U"\U0001F6A2"},
        {"stray continuation byte",
         "a\x80"
         "b",
         U"a\uFFFDb"},
        {"cut off at the end", "ok\xE2\x80", U"ok\uFFFD\uFFFD"},
        {"overlong slash", "\xC0\xAF", U"\uFFFD\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"lead byte without its tail",
         "\xC3"
         "A",
         U"\uFFFDA"},
    };
    for (const auto& c : cases) EXPECT_EQ(decodeUtf8(c.bytes), c.expected) << c.name;
}

TEST(Utf8, EncodingRoundTripsEveryLength) {
    for (char32_t cp : {U'A', U'\u00E9', U'\u0436', U'\u2019', U'\U0001F6A2'}) {
        std::string s;
        appendUtf8(s, cp);
        EXPECT_EQ(decodeUtf8(s), std::u32string(1, cp)) << static_cast<unsigned>(cp);
    }
    std::string bad;
    // A surrogate is no valid character. Its raw three-byte form would decode to three marks, so a
    // single one shows that appendUtf8 wrote something else.
    appendUtf8(bad, 0xD800);
    EXPECT_EQ(decodeUtf8(bad), U"\uFFFD");
}

TEST(Utf8, BackspaceRemovesWholeCodePoints) {
    std::string s =
        "\xD0\xA1"
        "e\xE2\x80\x99\xF0\x9F\x9A\xA2";
    // The removals take four, three, one and two bytes in turn.
    const std::vector<std::u32string> after = {U"\u0421e\u2019", U"\u0421e", U"\u0421", U""};
    for (const auto& expected : after) {
        popBackUtf8(s);
        EXPECT_EQ(decodeUtf8(s), expected);
    }
    popBackUtf8(s);  // nothing left: stays empty
    EXPECT_TRUE(s.empty());
}

}  // namespace
}  // namespace tf::render
