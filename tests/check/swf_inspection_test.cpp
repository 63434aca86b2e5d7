/*
 * Checks inspectSwf against movies built in memory: sound movies in the plain and zlib forms, one
 * broken movie per fault, and an ActionScript 3 movie that also has a length fault. Each broken
 * case must give exactly one problem. Its text must contain the word "expected" and a piece that
 * names what was found. The last test declares a tiny length for a large compressed movie and
 * expects inflating to stop with "found more" instead of producing the whole body.
 */
#include "check/swf_inspection.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "movie_bytes.h"

namespace pv::check {
namespace {

using namespace pv::check::testing;
using ::testing::HasSubstr;

// Both forms of the same movie must pass. The plain one's declared length equals its file size
// because plainMovie writes 8 plus the body length into the header.
TEST(SwfInspection, SoundMoviesInBothFormsHaveNoProblems) {
    const SwfInspection plain = inspectSwf(soundMovie());
    EXPECT_TRUE(plain.isSwf);
    EXPECT_EQ(plain.compression, SwfCompression::None);
    EXPECT_EQ(plain.version, 8);
    EXPECT_EQ(plain.declaredLength, soundMovie().size());
    EXPECT_THAT(plain.problems, ::testing::IsEmpty());

    // compressedMovie keeps the plain movie's length field, so the zlib form declares its inflated
    // size, not its file size.
    const SwfInspection packed = inspectSwf(compressedMovie(soundMovie()));
    EXPECT_EQ(packed.compression, SwfCompression::Zlib);
    EXPECT_FALSE(packed.actionScript3);
    EXPECT_THAT(packed.problems, ::testing::IsEmpty());

    // An ActionScript 2 movie may carry FileAttributes too, without the flag.
    EXPECT_THAT(inspectSwf(plainMovie({fileAttributes(false), showFrame(), endTag()})).problems,
                ::testing::IsEmpty());
}

// Overwrites the four little-endian length bytes that follow the signature and version byte (bytes
// 4 to 7). The movie is taken by value, so the caller's string is unchanged.
std::string withLength(std::string movie, std::uint32_t length) {
    return movie.replace(4, 4, le32(length));
}

// One table row: a label for failure messages, the file bytes, and text that must appear in its
// single problem.
struct BrokenMovie {
    const char* what;
    std::string bytes;
    std::string problem;  // a piece of the one problem expected
};

TEST(SwfInspection, EachFaultIsOneProblemThatSaysWhatWasExpected) {
    const std::string sound = soundMovie();
    std::string badStream = compressedMovie(sound);
    // In a CWS movie, bytes 8 and 9 are the first two bytes of the zlib stream, so replacing them
    // breaks the zlib header check.
    badStream.replace(8, 2, "\x12\x34");  // not a zlib header
    // Keeps the 8 header bytes and only 6 bytes of the stream, so inflating runs out of input.
    const std::string cutStream = compressedMovie(sound).substr(0, 14);
    // The 100-byte DoAction body is too long for the short form, so the tag has 6 header bytes;
    // cut to 40 bytes, its declared length runs past the movie's end. The first tag starts at byte
    // 13: 8 header bytes, 1 byte of empty stage rectangle, 2 for the frame rate and 2 for the
    // frame count.
    const std::string tagPastEnd = plainMovie({tag(kDoAction, std::string(100, '\0')).substr(0, 40)});
    // In "stage cut", the rectangle byte's top five bits give a field width of 31, which needs far
    // more than the one byte present. "wrong inflated length" declares 5 bytes more than the
    // stream inflates to, and "inflates past its length" declares 5 fewer.
    const BrokenMovie cases[] = {
        {"empty file", "", "found an empty file"},
        {"a picture", "GIF89a\x01\x00", "(signature FWS, CWS or ZWS), found \"GIF\""},
        {"binary junk", std::string("\x00\x01\x02\x03\x04\x05\x06\x07\x08", 9), "found the bytes 00 01 02"},
        {"header cut", "FWS\x08\x10", "found only 5 bytes"},
        {"LZMA", "ZWS\x0d" + le32(100) + std::string(40, '\0'), "found an LZMA-compressed one (ZWS)"},
        {"version 0", plainMovie({showFrame(), endTag()}, 0),
         "expected an SWF version of 1 or more, found 0"},
        {"cut short", sound.substr(0, sound.size() - 3),
         "expected the " + std::to_string(sound.size()) + " bytes its header declares, found " +
             std::to_string(sound.size() - 3) + ": the movie is cut short"},
        {"extra bytes", sound + "xyz", "its header declares, found " + std::to_string(sound.size() + 3)},
        {"absurd length", withLength(compressedMovie(sound), 0x7FFFFFFF),
         "expected a declared length from 8"},
        {"not zlib", badStream, "found data that does not inflate (incorrect header check)"},
        {"stream cut", cutStream, "does not inflate (the compressed data is cut short)"},
        {"wrong inflated length",
         withLength(compressedMovie(sound), static_cast<std::uint32_t>(sound.size() + 5)),
         "declares once inflated, found " + std::to_string(sound.size())},
        {"inflates past its length",
         withLength(compressedMovie(sound), static_cast<std::uint32_t>(sound.size() - 5)),
         "declares once inflated, found more"},
        {"tag past the end", tagPastEnd, "expected tag 1 (at byte 13) to fit in the movie"},
        {"stage cut", "FWS\x08" + le32(9) + std::string(1, '\xF8'), "expected the stage size"},
        {"ActionScript 3 flag", plainMovie({fileAttributes(true), showFrame(), endTag()}),
         "found an ActionScript 3 movie (its FileAttributes tag says so)"},
        {"DoABC", plainMovie({tag(kDoAbc, "abc"), showFrame(), endTag()}, 9), "(it holds DoABC code)"},
        {"DoABC2 compressed", compressedMovie(plainMovie({tag(kDoAbc2, "abc"), showFrame(), endTag()}, 9)),
         "(it holds DoABC code)"},
    };
    for (const BrokenMovie& c : cases) {
        const SwfInspection result = inspectSwf(c.bytes);
        // An ASSERT failure returns from the whole test, so front() is never read on a list of the
        // wrong size.
        ASSERT_EQ(result.problems.size(), 1u) << c.what << ": " << ::testing::PrintToString(result.problems);
        EXPECT_THAT(result.problems.front(), HasSubstr(c.problem)) << c.what;
        // Every problem must say what was expected, not only what was found.
        EXPECT_THAT(result.problems.front(), HasSubstr("expected")) << c.what;
    }
}

// The ActionScript 3 flag is still read and reported when the movie also has three trailing bytes,
// so there are two problems.
TEST(SwfInspection, ActionScript3IsReportedBesideALengthFault) {
    const std::string as3 = plainMovie({fileAttributes(true), showFrame(), endTag()});
    const SwfInspection result = inspectSwf(as3 + "pad");
    EXPECT_TRUE(result.actionScript3);
    EXPECT_EQ(result.problems.size(), 2u);
}

TEST(SwfInspection, AHostileCompressedMovieIsNotInflatedWithoutBound) {
    // 8 MiB of zeros declared as 16 bytes: inflating stops soon after the declared size.
    const std::string huge = plainMovie({tag(kDoAction, std::string(8u << 20, '\0'))});
    // The declared 16 bytes is far below the inflated size, so the single problem must report more
    // data than declared.
    const SwfInspection result = inspectSwf(withLength(compressedMovie(huge), 16));
    ASSERT_EQ(result.problems.size(), 1u) << ::testing::PrintToString(result.problems);
    EXPECT_THAT(result.problems.front(), HasSubstr("found more"));
}

}  // namespace
}  // namespace pv::check
