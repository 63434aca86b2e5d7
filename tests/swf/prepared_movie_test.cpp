/*
 * Checks prepareMovie against small movies built in memory. A movie that can take the action block
 * comes back as an uncompressed FWS movie, with the block as the first tag of frame one, placed
 * after FileAttributes when that tag is present, and with its length field rewritten. A movie that
 * cannot take the block comes back byte for byte, with a warning naming the reason. Also checks
 * readStage, swfVersion and scanTags.
 */
#include "swf/prepared_movie.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "swf/swf_test_movies.h"
#include "swf/tags.h"

namespace pv::swf {
namespace {

using namespace testing;

const Bytes kActions{0x07, 0x00};                         // stop, end
const Bytes kMovieAction = tag(kDoAction, {0x06, 0x00});  // the movie's own: play
const Bytes kBackground = tag(kSetBackgroundColor, {1, 2, 3});
const Bytes kShow = tag(kShowFrame, {});

// Turns tags into their codes, so one EXPECT compares the whole order.
std::vector<int> codes(const std::vector<Tag>& tags) {
    std::vector<int> out;
    for (const Tag& t : tags) out.push_back(t.code);
    return out;
}

struct InjectionCase {
    const char* what;
    int version;
    char form;
    std::vector<Bytes> tags;
    // Every list ends in 0 because movie() appends an End tag.
    std::vector<int> expected;  // tag codes of the result
};

TEST(PreparedMovie, PutsTheBlockFirstInFrameOneAfterFileAttributes) {
    const Bytes attributes = tag(kFileAttributes, {0, 0, 0, 0});
    const std::vector<InjectionCase> cases = {
        {"plain SWF 8",
         8,
         'F',
         {attributes, kBackground, kMovieAction, kShow},
         {kFileAttributes, kDoAction, kSetBackgroundColor, kDoAction, kShowFrame, 0}},
        {"compressed SWF 8",
         8,
         'C',
         {attributes, kBackground, kMovieAction, kShow},
         {kFileAttributes, kDoAction, kSetBackgroundColor, kDoAction, kShowFrame, 0}},
        {"SWF 6 without attributes",
         6,
         'C',
         {kBackground, kShow},
         {kDoAction, kSetBackgroundColor, kShowFrame, 0}},
        {"long-form tags",
         7,
         'F',
         {tag(kSetBackgroundColor, {1, 2, 3}, true), tag(kDoAction, {0x06, 0x00}, true), kShow},
         {kDoAction, kSetBackgroundColor, kDoAction, kShowFrame, 0}},
    };
    for (const InjectionCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes file = movie(c.version, c.tags, c.form);
        const PreparedMovie prepared = prepareMovie(file, kActions);
        EXPECT_TRUE(prepared.scripted);
        EXPECT_EQ(prepared.warning, "");
        EXPECT_EQ(prepared.version, c.version);
        ASSERT_GE(prepared.bytes.size(), 8u);
        EXPECT_EQ(std::string(prepared.bytes.begin(), prepared.bytes.begin() + 3), "FWS");
        EXPECT_EQ(prepared.bytes[3], c.version);
        // The length at offset 4 must equal the size of the output, so it is rewritten after the
        // block is added and the movie is decompressed.
        EXPECT_EQ(read32(prepared.bytes, 4), prepared.bytes.size());
        const std::vector<Tag> tags = readTags(prepared.bytes);
        EXPECT_EQ(codes(tags), c.expected);
        // The expected orders put the added DoAction before the movie's own, so the first DoAction
        // found is the added one.
        const auto injected =
            std::find_if(tags.begin(), tags.end(), [](const Tag& t) { return t.code == kDoAction; });
        ASSERT_NE(injected, tags.end());
        EXPECT_EQ(injected->body, kActions);
        // The movie's own tags keep their content.
        const std::vector<Tag> original = readTags(plainForm(file));
        // Exactly one tag is added.
        EXPECT_EQ(original.size() + 1, tags.size());
        EXPECT_EQ(original.back().code, 0);
        // In each case the tag just before ShowFrame and End belongs to the movie: its DoAction,
        // or its background in the SWF 6 case. Its body must match the original's.
        EXPECT_EQ(tags[tags.size() - 3].body, original[original.size() - 3].body);
    }
}

struct PassThroughCase {
    const char* what;
    Bytes file;
    const char* warningPart;
};

TEST(PreparedMovie, LeavesMoviesThatCannotTakeTheBlockAsTheyAre) {
    Bytes lzma = movie(10, {kShow});
    // A plain movie with its signature's first letter set to 'Z' reads as LZMA.
    lzma[0] = 'Z';
    Bytes brokenZlib = movie(8, {kShow}, 'C');
    // Keeps the 8-byte header and the 2-byte zlib header, and spoils everything after them.
    for (std::size_t i = 10; i < brokenZlib.size(); ++i) brokenZlib[i] = 0xFF;
    Bytes cut = movie(8, {kBackground, kShow, kShow}, 'C');
    // Dropping the stream's last 6 bytes ends the decompression early.
    cut.resize(cut.size() - 6);
    Bytes hugeLength = movie(8, {kShow}, 'C');
    // Byte 7 is the high byte of the little-endian length at offset 4.
    hugeLength[7] = 0x7F;  // claims 2 GB
    const std::vector<PassThroughCase> cases = {
        {"ActionScript 3 flag", movie(9, {tag(kFileAttributes, {0x08, 0, 0, 0}), kShow}), "ActionScript 3"},
        {"ActionScript 3 code", movie(9, {tag(kDoAbc2, {1, 2, 3}), kShow}, 'C'), "ActionScript 3"},
        {"LZMA", lzma, "LZMA"},
        {"not a movie", Bytes{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}, "not an SWF movie"},
        {"too short", Bytes{'F', 'W', 'S'}, "not an SWF movie"},
        {"header only", Bytes{'F', 'W', 'S', 8, 8, 0, 0, 0}, "damaged"},
        {"broken compressed data", brokenZlib, "damaged"},
        {"cut compressed data", cut, "damaged"},
        {"absurd length", hugeLength, "damaged"},
    };
    for (const PassThroughCase& c : cases) {
        SCOPED_TRACE(c.what);
        const PreparedMovie prepared = prepareMovie(c.file, kActions);
        EXPECT_FALSE(prepared.scripted);
        EXPECT_NE(prepared.warning.find(c.warningPart), std::string::npos) << prepared.warning;
        // The input comes back unchanged, whatever the reason.
        EXPECT_EQ(prepared.bytes, c.file);
    }
}

TEST(SwfTags, ReadTheStageAndTheVersion) {
    const std::optional<Stage> stage = readStage(movie(6, {kShow}));
    ASSERT_TRUE(stage);
    EXPECT_EQ(stage->width, 550);
    EXPECT_EQ(stage->height, 400);
    EXPECT_DOUBLE_EQ(stage->frameRate, 12.0);
    // Four bytes hold no stage, and readStage returns nothing for them.
    EXPECT_FALSE(readStage(Bytes{'F', 'W', 'S', 6}));
    EXPECT_EQ(swfVersion(movie(6, {kShow}, 'C')), 6);
    // 0 stands for "not a movie".
    EXPECT_EQ(swfVersion(Bytes{'G', 'I', 'F', '8'}), 0);
}

TEST(SwfTags, AScanStopsAtTheEndTagOrAtTheFirstTagThatDoesNotFit) {
    const Bytes sound = plainForm(movie(8, {kBackground, kShow}));
    const std::size_t first = *firstTagOffset(sound);
    const TagScan whole = scanTags(sound, first);
    // The three tags are the background, ShowFrame and End.
    EXPECT_EQ(whole.tags.size(), 3u);
    EXPECT_FALSE(whole.brokenTagAt);

    Bytes trailing = sound;
    trailing.push_back(0x40);  // after the End tag: not read
    EXPECT_FALSE(scanTags(trailing, first).brokenTagAt);

    Bytes cut = sound;
    // End takes 2 bytes and ShowFrame's header 2 more. Cutting 3 leaves one byte of ShowFrame, so
    // only the background is read and the break is at its end.
    cut.resize(cut.size() - 3);  // the ShowFrame's header loses its second byte
    const TagScan cutScan = scanTags(cut, first);
    EXPECT_EQ(cutScan.tags.size(), 1u);
    EXPECT_EQ(cutScan.brokenTagAt, cutScan.tags.back().end);
}

}  // namespace
}  // namespace pv::swf
