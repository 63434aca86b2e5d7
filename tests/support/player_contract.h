#pragma once

// What the program reads back from a movie player after each call, the same for every kind of
// player. A kind of player joins with a Maker type:
//
//   static void SetUpTestSuite() / TearDownTestSuite();  what its players share, if anything
//   PlayerModel& player();          a new player for each test
//   std::string movie();            a movie of kContractFrames frames, each of which stops
//   void loaded();                  once it returns, the player knows the movie it was given
//   void settle();                  the movie has done what the calls asked of it
//
// and INSTANTIATE_TYPED_TEST_SUITE_P(Kind, PlayerContract, Maker).

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "platform/player_model.h"

namespace pv::testing {

inline constexpr long kContractFrames = 6;

template <typename Maker>
class PlayerContract : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { Maker::SetUpTestSuite(); }
    static void TearDownTestSuite() { Maker::TearDownTestSuite(); }

    Maker maker;
};

TYPED_TEST_SUITE_P(PlayerContract);

TYPED_TEST_P(PlayerContract, FramesOutsideTheMovieGoToItsFirstOrLast) {
    PlayerModel& player = this->maker.player();
    const std::string movie = this->maker.movie();
    player.setMovie(movie);
    // Before the player knows the movie, no frame lies beyond what any movie can have.
    player.GotoFrame(LONG_MAX);
    EXPECT_EQ(player.CurrentFrame(), kLastPossibleFrame);
    this->maker.loaded();
    this->maker.settle();
    EXPECT_EQ(player.CurrentFrame(), kContractFrames - 1) << "the movie's last frame, once it is known";

    struct Case {
        long asked;
        long shown;
    };
    for (const Case c :
         {Case{2, 2}, Case{-1, 0}, Case{kContractFrames - 1, kContractFrames - 1}, Case{LONG_MIN, 0},
          Case{kContractFrames, kContractFrames - 1}, Case{0, 0}, Case{100000, kContractFrames - 1},
          Case{-32768, 0}, Case{LONG_MAX, kContractFrames - 1}}) {
        player.GotoFrame(c.asked);
        EXPECT_EQ(player.CurrentFrame(), c.shown) << "at once, asked for " << c.asked;
        EXPECT_FALSE(player.playing()) << "GotoFrame stops";
        this->maker.settle();
        EXPECT_EQ(player.CurrentFrame(), c.shown) << "once the movie has gone there, asked for " << c.asked;
    }
}

TYPED_TEST_P(PlayerContract, ANewMovieStartsAtItsFirstFrameWithNothingSet) {
    PlayerModel& player = this->maker.player();
    const std::string movie = this->maker.movie();
    player.setMovie(movie);
    this->maker.loaded();
    player.SetVariable("answer", "42");
    player.TSetProperty("backbut", kVisibilityProperty, "0");
    player.GotoFrame(3);
    this->maker.settle();
    ASSERT_EQ(player.CurrentFrame(), 3);

    player.setMovie(movie);
    EXPECT_EQ(player.movie(), movie);
    EXPECT_EQ(player.CurrentFrame(), 0);
    EXPECT_TRUE(player.playing());
    EXPECT_TRUE(player.variables().empty());
    EXPECT_TRUE(player.clips().empty());
    this->maker.loaded();
    this->maker.settle();
    EXPECT_EQ(player.CurrentFrame(), 0);

    player.setMovie("");
    EXPECT_EQ(player.movie(), "");
    EXPECT_EQ(player.CurrentFrame(), 0);
    EXPECT_FALSE(player.playing()) << "the empty text shows nothing";
}

TYPED_TEST_P(PlayerContract, PlayAfterANewMovieKeepsItsFirstFrame) {
    PlayerModel& player = this->maker.player();
    const std::string movie = this->maker.movie();
    player.setMovie(movie);
    player.Play();
    EXPECT_EQ(player.CurrentFrame(), 0);
    EXPECT_TRUE(player.playing());
    this->maker.loaded();
    this->maker.settle();
    EXPECT_EQ(player.CurrentFrame(), 0) << "the first frame's own stop holds";

    // Sent to a frame first, the movie plays on from there.
    player.setMovie(movie);
    player.GotoFrame(2);
    player.Play();
    EXPECT_EQ(player.CurrentFrame(), 2);
    EXPECT_TRUE(player.playing());
}

TYPED_TEST_P(PlayerContract, VariablesClipsAndPlaceReadBack) {
    PlayerModel& player = this->maker.player();
    player.setMovie(this->maker.movie());
    player.SetVariable("answer", "first");
    player.SetVariable("answer", "second");
    player.TSetProperty("backbut", kVisibilityProperty, "0");
    player.TSetProperty("forwardbut", kVisibilityProperty, "1");
    player.TSetProperty("backbut", kVisibilityProperty, "0");
    player.setLeft(150);
    player.setTop(-512);
    player.setWidth(3000);
    player.setHeight(1500.5);
    EXPECT_EQ(player.variables(), (std::map<std::string, std::string>{{"answer", "second"}}));
    EXPECT_EQ(player.clips(), (std::map<std::string, bool>{{"backbut", false}, {"forwardbut", true}}));
    EXPECT_EQ(player.left(), 150);
    EXPECT_EQ(player.top(), -512);
    EXPECT_EQ(player.width(), 3000);
    EXPECT_EQ(player.height(), 1500.5);
}

REGISTER_TYPED_TEST_SUITE_P(PlayerContract, FramesOutsideTheMovieGoToItsFirstOrLast,
                            ANewMovieStartsAtItsFirstFrameWithNothingSet,
                            PlayAfterANewMovieKeepsItsFirstFrame, VariablesClipsAndPlaceReadBack);

}  // namespace pv::testing
