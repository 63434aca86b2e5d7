#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "qt/movie/host_methods.h"
#include "swf/prepared_movie.h"
#include "swf/swf_test_movies.h"
#include "swf/tags.h"

namespace pv::movie {
namespace {

using swf::Bytes;
using swf::testing::kShowFrame;
using swf::testing::movie;
using swf::testing::tag;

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

TEST(HostMethods, GoesIntoAMovieWhole) {
    const Bytes actions = hostMethodsActions("1:MainFlash", 8);
    const swf::PreparedMovie prepared = swf::prepareMovie(
        movie(8, {tag(swf::kFileAttributes, {0, 0, 0, 0}), tag(kShowFrame, {})}, 'C'), actions);
    ASSERT_TRUE(prepared.scripted);
    const std::vector<swf::Tag> tags = swf::readTags(prepared.bytes);
    ASSERT_GE(tags.size(), 2u);
    EXPECT_EQ(tags[1].code, swf::kDoAction);
    EXPECT_EQ(tags[1].body, actions);
}

}  // namespace
}  // namespace pv::movie
