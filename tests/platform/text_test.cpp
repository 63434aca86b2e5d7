/*
 * Checks the text helpers against literal byte strings. decodeFileText keeps input that is wholly
 * valid UTF-8, and otherwise reads every byte as a Windows-1252 character; a leading byte order
 * mark is dropped. The UTF-32 conversions round-trip and put a replacement character where input
 * is bad. Counting, cutting and case folding work in characters rather than bytes. Each test calls
 * the functions directly, with no shared state.
 */
#include "platform/text.h"

#include <gtest/gtest.h>

namespace pv::text {
namespace {

TEST(DecodeFileText, KeepsUtf8AndReadsOtherBytesAsWindows1252) {
    EXPECT_EQ(decodeFileText("Grip\xC2\xA9"), "Grip\xC2\xA9");  // UTF-8 kept
    EXPECT_EQ(decodeFileText("Grip\xA9"), "Grip\xC2\xA9");      // the same mark in 1252
    EXPECT_EQ(decodeFileText("\x80 \x93x\x94 \x9F"), "\xE2\x82\xAC \xE2\x80\x9Cx\xE2\x80\x9D \xC5\xB8");
    EXPECT_EQ(decodeFileText("\xEF\xBB\xBF#TRUE#"), "#TRUE#");                      // byte order mark dropped
    // The whole string is judged at once, so a valid UTF-8 sequence inside otherwise invalid text
    // is also read byte by byte, and comes out doubled up.
    EXPECT_EQ(decodeFileText("caf\xC3\xA9 \xE9"), "caf\xC3\x83\xC2\xA9 \xC3\xA9");  // mixed: all 1252
    // The explicit length keeps the embedded NUL, and decoding must carry it through rather than
    // stop at it.
    EXPECT_EQ(decodeFileText(std::string_view("a\0b", 3)), std::string("a\0b", 3));
}

TEST(DecodeFileText, RejectsMalformedUtf8Forms) {
    // Overlong slash, a surrogate, a cut-off sequence: none is UTF-8, so each byte is a 1252 character.
    EXPECT_EQ(decodeFileText("\xC0\xAF"), "\xC3\x80\xC2\xAF");
    EXPECT_EQ(decodeFileText("\xED\xA0\x80"), "\xC3\xAD\xC2\xA0\xE2\x82\xAC");
    EXPECT_EQ(decodeFileText("ab\xE2\x82"), "ab\xC3\xA2\xE2\x80\x9A");
}

TEST(DecodeFileText, FindsTheFirstNonAsciiByteAtAnyOffset) {
    // Long ASCII runs are checked several bytes at a time; the byte that decides must be found
    // wherever it falls.
    for (std::size_t lead = 0; lead <= 17; ++lead) {
        // Lengths 0 to 17 put the deciding byte at every offset before, inside and after any run
        // the scan reads at once.
        const std::string ascii(lead, 'x');
        EXPECT_EQ(decodeFileText(ascii + "\xC2\xA9" + ascii), ascii + "\xC2\xA9" + ascii) << lead;
        EXPECT_EQ(decodeFileText(ascii + "\xA9" + ascii), ascii + "\xC2\xA9" + ascii) << lead;
        // A sequence cut off at the very end must still fail, however the scan stops short of the
        // end.
        EXPECT_EQ(decodeFileText(ascii + "\xE2\x82"), ascii + "\xC3\xA2\xE2\x80\x9A") << lead;
    }
}

TEST(Utf32, RoundTripsEveryPlane) {
    const std::string s = "a\xC2\xA9\xE2\x82\xAC\xF0\x9F\x94\xA9";  // a © € 🔩
    EXPECT_EQ(toUtf32(s), (std::u32string{U'a', 0xA9, 0x20AC, 0x1F529}));
    EXPECT_EQ(fromUtf32(toUtf32(s)), s);
    EXPECT_EQ(fromCodePoint(0xA9), "\xC2\xA9");
    // A surrogate cannot be encoded, so it gives the same replacement character that toUtf32 gives
    // for the stray byte below.
    EXPECT_EQ(fromCodePoint(0xD800), "\xEF\xBF\xBD");
    EXPECT_EQ(toUtf32("x\xFFy"), (std::u32string{U'x', 0xFFFD, U'y'}));
}

TEST(CharacterCounting, CountsAndCutsByCharacters) {
    const std::string s =
        "\xC2\xA9"
        "ab\xE2\x82\xAC";  // ©ab€
    // Two ASCII letters plus one 2-byte and one 3-byte character make 4 characters, though the
    // string is 7 bytes.
    EXPECT_EQ(length(s), 4u);
    EXPECT_EQ(length(""), 0u);
    EXPECT_EQ(left(s, 1), "\xC2\xA9");
    EXPECT_EQ(left(s, 10), s);
    EXPECT_EQ(right(s, 2), "b\xE2\x82\xAC");
    EXPECT_EQ(right(s, 9), s);
    EXPECT_EQ(right(s, 0), "");
    // Offsets count from 0: character 0 is the first, so (1, 2) gives the two letters; (3, 5) is
    // clamped to the one character left, and a start past the end gives empty.
    EXPECT_EQ(mid(s, 1, 2), "ab");
    EXPECT_EQ(mid(s, 3, 5), "\xE2\x82\xAC");
    EXPECT_EQ(mid(s, 7, 1), "");
    EXPECT_EQ(lastChar(s), U'\x20AC');
    // Empty input gives a NUL character rather than failing, and a lone trailing continuation byte
    // reads as the replacement character.
    EXPECT_EQ(lastChar(""), U'\0');
    EXPECT_EQ(lastChar("/"), U'/');
    EXPECT_EQ(lastChar("a\x80"), U'\xFFFD');
}

TEST(CaseFolding, UpperCasesAsciiAndLatin1Letters) {
    EXPECT_EQ(upper("hexbolt_game.swf"), "HEXBOLT_GAME.SWF");
    EXPECT_EQ(upper("\xC3\xA9t\xC3\xA9 \xC3\xBF \xC3\xB7 \xC3\x9F 1"),
              "\xC3\x89T\xC3\x89 \xC5\xB8 \xC3\xB7 \xC3\x9F 1");
    // Unlike toUtf32, upper keeps an invalid byte as it is rather than replacing it.
    EXPECT_EQ(upper("x\xFFy"), "X\xFFY");  // a stray byte is kept
    EXPECT_TRUE(equalsIgnoreCase("Enquiry from Partvane", "ENQUIRY FROM partvane"));
    EXPECT_FALSE(equalsIgnoreCase("krenq.xls", "krenq.xlsx"));
    EXPECT_TRUE(containsIgnoreCase("New message - enquiry FROM Partvane", "Enquiry from Partvane"));
    EXPECT_FALSE(containsIgnoreCase("Feedback", "Enquiry"));
    // An empty needle is found in any text.
    EXPECT_TRUE(containsIgnoreCase("anything", ""));
    EXPECT_TRUE(startsWith("osm_load", "osm_"));
    // A prefix longer than the text is simply false.
    EXPECT_FALSE(startsWith("os", "osm_"));
    EXPECT_TRUE(endsWith("A_GAME.SWF", "_GAME.SWF"));
    EXPECT_FALSE(endsWith("SWF", "_GAME.SWF"));
}

}  // namespace
}  // namespace pv::text
