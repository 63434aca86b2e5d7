/*
 * Checks the helpers that build movie file paths. moviePath joins the application folder with the
 * resources or sheets folder, then adds either a plain .swf name or a krfs subfolder with a .krf
 * name. The AppState helpers take the folder and the form from the state. The file also checks the
 * catalogue lookup by record number, the test for game movies, and the index file name for each
 * form.
 */
#include "mainwindow/movie_files.h"

#include <gtest/gtest.h>

#include <memory>

namespace pv {
namespace {

TEST(MoviePath, BothFormsInBothFolders) {
    struct Case {
        std::string appDir;
        bool krf;
        MovieFolder folder;
        std::string name;
        std::string path;
    };
    // An empty application folder still yields a path from the root, as in "/resources/pbox7.swf".
    const Case cases[] = {
        {"/opt/pv", false, MovieFolder::Resources, "welcome", "/opt/pv/resources/welcome.swf"},
        {"/opt/pv", true, MovieFolder::Resources, "welcome", "/opt/pv/resources/krfs/welcome.krf"},
        {"/opt/pv", false, MovieFolder::Sheets, "hexbolt", "/opt/pv/sheets/hexbolt.swf"},
        {"/opt/pv", true, MovieFolder::Sheets, "hexbolt", "/opt/pv/sheets/krfs/hexbolt.krf"},
        {"", false, MovieFolder::Resources, "pbox7", "/resources/pbox7.swf"},  // installed in the root
    };
    for (const Case& c : cases) EXPECT_EQ(moviePath(c.appDir, c.krf, c.folder, c.name), c.path);

    auto state = std::make_unique<AppState>();
    state->AppDir = "/opt/pv";
    state->UseKrfMovies = true;
    EXPECT_EQ(resourceMoviePath(*state, "welcome"), "/opt/pv/resources/krfs/welcome.krf");
}

TEST(MoviePath, SheetOfARecordOnlyInsideTheCatalogue) {
    auto state = std::make_unique<AppState>();
    state->AppDir = "/opt/pv";
    // Records count from 1 up to CatCount, and field 1 of each record holds the sheet name; here
    // only records 1 and 2 are inside the catalogue.
    state->CatCount = 2;
    state->CatRecords[1][1] = "hexbolt";
    state->CatRecords[2][1] = "puzzle_game";
    // The same state object serves as both arguments in every call here.
    EXPECT_EQ(sheetPathOfRecord(*state, *state, 1), "/opt/pv/sheets/hexbolt.swf");
    EXPECT_EQ(sheetPathOfRecord(*state, *state, 2), "/opt/pv/sheets/puzzle_game.swf");
    // Zero, negatives and numbers past CatCount (3 here) all give no path, even when they are far
    // beyond it.
    for (int bad : {0, -1, 3, 1001, 40000})
        EXPECT_EQ(sheetPathOfRecord(*state, *state, bad), std::nullopt) << bad;
    state->UseKrfMovies = true;
    EXPECT_EQ(sheetPathOfRecord(*state, *state, 1), "/opt/pv/sheets/krfs/hexbolt.krf");
}

// A game path ends in "_game" plus a .swf or .krf extension, in any letter case; "game" without
// the underscore, a hyphen, or anything after the extension does not count.
TEST(MoviePath, GamesEndInUnderscoreGame) {
    EXPECT_TRUE(isGamePath("/opt/pv/sheets/puzzle_game.swf"));
    EXPECT_TRUE(isGamePath("/opt/pv/sheets/krfs/Puzzle_Game.krf"));
    EXPECT_TRUE(isGamePath("/x/_GAME.SWF"));
    EXPECT_FALSE(isGamePath("/opt/pv/sheets/game.swf"));
    EXPECT_FALSE(isGamePath("/opt/pv/sheets/puzzle_game.swf.bak"));
    EXPECT_FALSE(isGamePath("/opt/pv/sheets/puzzle-game.swf"));
    EXPECT_FALSE(isGamePath(""));
}

TEST(MoviePath, IndexFileNameFollowsTheForm) {
    // The .swf form names its index codec.txt, while the .krf form names it codec.exe.
    EXPECT_EQ(catalogueIndexName(false), "codec.txt");
    EXPECT_EQ(catalogueIndexName(true), "codec.exe");
}

}  // namespace
}  // namespace pv
