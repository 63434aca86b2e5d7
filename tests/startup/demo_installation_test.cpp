/*
 * Reads the demo installation through the same start-up readers the program uses, once per test,
 * then checks what those reads produced: the settings, every catalogue record with its sheet, and
 * each movie and resource file the program expects to find. Setting up stops at the first reader
 * that reports a fault, so the tests only run on a fully read installation.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "mainwindow/catalogue_index.h"
#include "mainwindow/layout.h"
#include "mainwindow/movie_files.h"
#include "platform/text.h"
#include "startup/install_files.h"

namespace pv {
namespace {

// The state lives on the heap because AppState is large.
class DemoInstallation : public ::testing::Test {
  protected:
    void SetUp() override {
        // One trailing slash is dropped so paths built later as AppDir plus "/resources/..." never
        // hold a doubled slash.
        state_->AppDir = appDirFrom(PV_DEMO_DIR);
        const FileStatus settings = readInstallation(state_->AppDir, *state_);
        // An empty FileStatus means the read succeeded; a set one carries the message naming the
        // fault.
        ASSERT_FALSE(settings) << settings->message();
        // Runs only once the settings have been read without a fault, since a failed ASSERT leaves
        // SetUp at once.
        const FileStatus index = readCatalogueIndex(state_->AppDir, *state_, *state_);
        ASSERT_FALSE(index) << index->message();
    }
    std::unique_ptr<AppState> state_ = std::make_unique<AppState>();
};

TEST_F(DemoInstallation, SettingsReadCleanly) {
    EXPECT_FALSE(state_->UseKrfMovies);
    EXPECT_EQ(state_->WebAddress, "www.partvane-demo.example");
    EXPECT_EQ(state_->VersionText, "1.0 (demo)");
    EXPECT_EQ(state_->LastUpdated, "1 June 2024");
    EXPECT_EQ(state_->EnquiryMailAddress, "enquiries@partvane-demo.example");
    EXPECT_EQ(state_->UserName, "Alex Morgan");
    EXPECT_EQ(state_->UserCompany, "Sample Engineering, Ltd");
    EXPECT_EQ(state_->UserCountry, "United Kingdom");
    EXPECT_EQ(state_->UserRef, "SE-0042");
}

// Records are numbered from 1 to CatCount. Across all of them, exactly one sheet path counts as a
// game and exactly one catalogue word ends in the byte 0xA9.
TEST_F(DemoInstallation, EveryRecordHasItsSheetAndOneIsAGameAndOneATradeName) {
    ASSERT_GE(state_->CatCount, 12);
    int games = 0;
    int tradeNames = 0;
    for (int i = 1; i <= state_->CatCount; ++i) {
        const auto path = sheetPathOfRecord(*state_, *state_, i);
        ASSERT_TRUE(path);
        EXPECT_TRUE(std::filesystem::is_regular_file(*path)) << *path;
        EXPECT_FALSE(state_->CatRecords[i][7].empty()) << "record " << i;
        games += isGamePath(*path) ? 1 : 0;
        for (int j = 1; j <= kMaxCatWords; ++j)
            tradeNames += text::lastChar(state_->CatWords[i][j]) == 0xA9 ? 1 : 0;
    }
    EXPECT_EQ(games, 1);
    EXPECT_EQ(tradeNames, 1);
}

// The four fixed names, plus the movie of each control laid out on a default screen at scale 1,
// must each resolve to a file that exists.
TEST_F(DemoInstallation, EveryFixedMovieIsInstalled) {
    std::vector<std::string> names = {"welcome", "intro", "faxenqtest", "feedprint"};
    for (const PlacedControl& c : layOutMainWindow(ScreenMetrics{}, 1).controls) {
        if (!c.movie.empty()) names.push_back(c.movie);
    }
    for (const std::string& name : names) {
        const std::string path = resourceMoviePath(*state_, name);
        EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(state_->AppDir + "/resources/krenq.xls"));
    EXPECT_TRUE(std::filesystem::is_regular_file(state_->AppDir + "/partvane.hlp"));
}

}  // namespace
}  // namespace pv
