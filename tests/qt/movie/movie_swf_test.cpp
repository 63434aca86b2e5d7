#include <gtest/gtest.h>

#include <QByteArray>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "qt/movie/host_methods.h"
#include "qt/movie/swf_rewriter.h"

namespace pv::movie {
namespace {

constexpr int kShowFrame = 1;
constexpr int kSetBackgroundColor = 9;
constexpr int kDoAction = 12;
constexpr int kFileAttributes = 69;
constexpr int kDoAbc = 82;

void put16(Bytes& b, unsigned v) {
    b.push_back(static_cast<std::uint8_t>(v & 0xFF));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

Bytes tag(int code, const Bytes& body, bool longForm = false) {
    Bytes t;
    if (body.size() < 0x3F && !longForm) {
        put16(t, static_cast<unsigned>(code << 6) | static_cast<unsigned>(body.size()));
    } else {
        put16(t, static_cast<unsigned>(code << 6) | 0x3F);
        put32(t, static_cast<std::uint32_t>(body.size()));
    }
    t.insert(t.end(), body.begin(), body.end());
    return t;
}

// A small movie: a 550 x 400 stage, 12 frames per second, the given tags, then End.
Bytes movie(int version, const std::vector<Bytes>& tags, char form = 'F') {
    Bytes body{0x78, 0x00, 0x05, 0x5F, 0x00, 0x00, 0x0F, 0xA0, 0x00};  // stage rectangle
    put16(body, 12 << 8);
    put16(body, 1);
    for (const Bytes& t : tags) body.insert(body.end(), t.begin(), t.end());
    put16(body, 0);
    Bytes out{static_cast<std::uint8_t>(form), 'W', 'S', static_cast<std::uint8_t>(version)};
    put32(out, static_cast<std::uint32_t>(8 + body.size()));
    if (form == 'F') {
        out.insert(out.end(), body.begin(), body.end());
        return out;
    }
    // qCompress puts the size first; an SWF keeps it in its header instead.
    const QByteArray packed =
        qCompress(reinterpret_cast<const uchar*>(body.data()), static_cast<qsizetype>(body.size()), 9);
    out.insert(out.end(), packed.begin() + 4, packed.end());
    return out;
}

const Bytes kActions{0x07, 0x00};                         // stop, end
const Bytes kMovieAction = tag(kDoAction, {0x06, 0x00});  // the movie's own: play
const Bytes kBackground = tag(kSetBackgroundColor, {1, 2, 3});
const Bytes kShow = tag(kShowFrame, {});

std::vector<int> codes(const std::vector<SwfTag>& tags) {
    std::vector<int> out;
    for (const SwfTag& t : tags) out.push_back(t.code);
    return out;
}

struct InjectionCase {
    const char* what;
    int version;
    char form;
    std::vector<Bytes> tags;
    std::vector<int> expected;  // tag codes of the result
};

TEST(SwfRewriter, PutsTheBlockFirstInFrameOneAfterFileAttributes) {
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
        const std::uint32_t declared = prepared.bytes[4] | (prepared.bytes[5] << 8) |
                                       (prepared.bytes[6] << 16) |
                                       (static_cast<std::uint32_t>(prepared.bytes[7]) << 24);
        EXPECT_EQ(declared, prepared.bytes.size());
        const std::vector<SwfTag> tags = readTags(prepared.bytes);
        EXPECT_EQ(codes(tags), c.expected);
        const auto injected =
            std::find_if(tags.begin(), tags.end(), [](const SwfTag& t) { return t.code == kDoAction; });
        ASSERT_NE(injected, tags.end());
        EXPECT_EQ(injected->body, kActions);
        // The movie's own tags keep their content.
        const std::vector<SwfTag> original = readTags(inflateMovie(file));
        EXPECT_EQ(original.size() + 1, tags.size());
        EXPECT_EQ(original.back().code, 0);
        EXPECT_EQ(tags[tags.size() - 3].body, original[original.size() - 3].body);
    }
}

struct PassThroughCase {
    const char* what;
    Bytes file;
    const char* warningPart;
};

TEST(SwfRewriter, LeavesMoviesThatCannotTakeTheBlockAsTheyAre) {
    Bytes lzma = movie(10, {kShow});
    lzma[0] = 'Z';
    Bytes brokenZlib = movie(8, {kShow}, 'C');
    for (std::size_t i = 10; i < brokenZlib.size(); ++i) brokenZlib[i] = 0xFF;
    Bytes cut = movie(8, {kBackground, kShow, kShow}, 'C');
    cut.resize(cut.size() - 6);
    Bytes hugeLength = movie(8, {kShow}, 'C');
    hugeLength[7] = 0x7F;  // claims 2 GB
    const std::vector<PassThroughCase> cases = {
        {"ActionScript 3 flag", movie(9, {tag(kFileAttributes, {0x08, 0, 0, 0}), kShow}), "ActionScript 3"},
        {"ActionScript 3 code", movie(9, {tag(kDoAbc, {1, 2, 3}), kShow}, 'C'), "ActionScript 3"},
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
        EXPECT_EQ(prepared.bytes, c.file);
    }
}

// Walks an action list as a player would: every record inside the block, every branch and
// function body landing on a record boundary, the list closed by its end action.
struct ActionWalk {
    bool wellFormed = true;
    std::vector<std::string> strings;
    std::vector<int> fsCommandUrls;
};

ActionWalk walkActions(const Bytes& a) {
    ActionWalk walk;
    std::vector<std::size_t> starts;
    std::vector<std::size_t> targets;
    std::size_t i = 0;
    while (i < a.size() && a[i] != 0) {
        starts.push_back(i);
        const std::uint8_t code = a[i];
        if (code < 0x80) {
            ++i;
            continue;
        }
        if (i + 3 > a.size()) return {false, {}, {}};
        const std::size_t length = a[i + 1] | (a[i + 2] << 8);
        const std::size_t payload = i + 3;
        const std::size_t next = payload + length;
        if (next > a.size()) return {false, {}, {}};
        if (code == 0x96 && a[payload] == 0) {
            walk.strings.emplace_back(reinterpret_cast<const char*>(&a[payload + 1]));
        }
        if (code == 0x99 || code == 0x9D) {
            const auto offset = static_cast<std::int16_t>(a[payload] | (a[payload + 1] << 8));
            targets.push_back(static_cast<std::size_t>(static_cast<std::ptrdiff_t>(next) + offset));
        }
        if (code == 0x9B) targets.push_back(next + (a[next - 2] | (a[next - 1] << 8)));
        i = next;
    }
    starts.push_back(i);  // the end action is a valid target too
    walk.wellFormed = i == a.size() - 1 && a[i] == 0;
    for (std::size_t t : targets) {
        if (std::find(starts.begin(), starts.end(), t) == starts.end()) walk.wellFormed = false;
    }
    return walk;
}

bool has(const std::vector<std::string>& strings, const std::string& wanted) {
    return std::find(strings.begin(), strings.end(), wanted) != strings.end();
}

TEST(HostMethods, IsAWellFormedActionListOfferingEveryMethod) {
    for (const int version : {4, 5, 6, 7, 8, 10}) {
        SCOPED_TRACE(version);
        const Bytes actions = hostMethodsActions("7:MainFlash", version);
        const ActionWalk walk = walkActions(actions);
        EXPECT_TRUE(walk.wellFormed);
        // All of it in a function that holds the global object, which SWF 4 and 5 cannot name.
        ASSERT_GT(actions.size(), 10u);
        EXPECT_EQ(actions[0], 0x8E);  // DefineFunction2
        EXPECT_EQ(actions[8], 0x01);  // preloading the global object
        for (const char* expected :
             {"GotoFrame", "Play", "StopPlay", "CurrentFrame", "SetVariable", "TSetProperty", "addCallback",
              "ExternalInterface", "__pvHold", "7:MainFlash", "FSCommand:__pv_methods"}) {
            EXPECT_TRUE(has(walk.strings, expected)) << expected;
        }
        // Nothing the movie could find: no clip, no handler, no global of the layer's.
        for (const char* absent :
             {"createEmptyMovieClip", "onEnterFrame", "__pvHost", "__pvWatch", "__pvSig"}) {
            EXPECT_FALSE(has(walk.strings, absent)) << absent;
        }
        // The flash package is shown (and hidden again) only to movies that do not see it.
        EXPECT_EQ(has(walk.strings, "ASSetPropFlags"), version < kFlashPackageVersion);
    }
}

TEST(SwfRewriter, ReadsTheHeader) {
    const std::optional<MovieHeader> header = readHeader(movie(6, {kShow}));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->width, 550);
    EXPECT_EQ(header->height, 400);
    EXPECT_DOUBLE_EQ(header->frameRate, 12.0);
    EXPECT_FALSE(readHeader(Bytes{'F', 'W', 'S', 6}));
    EXPECT_EQ(swfVersion(movie(6, {kShow}, 'C')), 6);
    EXPECT_EQ(swfVersion(Bytes{'G', 'I', 'F', '8'}), 0);
}

TEST(HostMethods, GoesIntoAMovieWhole) {
    const Bytes actions = hostMethodsActions("1:MainFlash", 8);
    const PreparedMovie prepared =
        prepareMovie(movie(8, {tag(kFileAttributes, {0, 0, 0, 0}), kShow}, 'C'), actions);
    ASSERT_TRUE(prepared.scripted);
    const std::vector<SwfTag> tags = readTags(prepared.bytes);
    ASSERT_GE(tags.size(), 2u);
    EXPECT_EQ(tags[1].code, kDoAction);
    EXPECT_EQ(tags[1].body, actions);
}

}  // namespace
}  // namespace pv::movie
