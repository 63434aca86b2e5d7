/*
 * Tests how catalogue index text fills the tables of AppState. The first line holds the record
 * count. Each record is a leading field followed by seven quoted fields. The reader keeps fields 1
 * to 7 in CatRecords and sets CatCount. It splits field 4 at bars into CatParts. It lays field 5
 * whole, then the words of fields 6 and 7, into CatWords. Every table counts from 1. record, words
 * and parts build the input, and readCatalogueIndexText returns an empty FileStatus on success.
 * readCatalogueIndex picks the file within a folder, and sheetPathOfRecord gives a record's sheet
 * path.
 */
#include "mainwindow/catalogue_index.h"

#include "mainwindow/movie_files.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace pv {
namespace {

// Each test takes a new state, so rows left by one test never reach another.
std::unique_ptr<AppState> freshState() {
    return std::make_unique<AppState>();
}

// One index record line: leading field, then fields 1 to 7 in quotes.
std::string record(const std::vector<std::string>& fields) {
    // The leading field is an unquoted 0. Fields are wrapped in quotes with no escaping, so a
    // field must not contain a quote.
    std::string line = "0";
    for (const std::string& f : fields) line += ",\"" + f + "\"";
    return line + "\r\n";
}

// words(3) gives "w1 w2 w3", and parts(3) gives "DIN 1|DIN 2|DIN 3".
std::string words(int count) {
    std::string s = "w1";
    for (int i = 2; i <= count; ++i) s += " w" + std::to_string(i);
    return s;
}

std::string parts(int count) {
    std::string s = "DIN 1";
    for (int i = 2; i <= count; ++i) s += "|DIN " + std::to_string(i);
    return s;
}

TEST(CatalogueIndex, StoresFieldsAndSplitsPartsAndWords) {
    auto state = freshState();
    const std::string text =
        "2\r\n" + record({"hexbolt", "12", "3", "DIN 933|ISO 4017", "HB-10", "bolt  hex", "Hex head bolt"}) +
        record({"washer", "20", "5", "DIN 125|", "W-1", "", "Flat washer"});
    // An empty result means the whole text was accepted.
    ASSERT_EQ(readCatalogueIndexText("codec.txt", text, *state), std::nullopt);
    EXPECT_EQ(state->CatCount, 2);
    // Columns 1 to 7 keep each field verbatim, double space included.
    const std::vector<std::string> first(state->CatRecords[1].begin() + 1, state->CatRecords[1].begin() + 8);
    EXPECT_EQ(first, (std::vector<std::string>{"hexbolt", "12", "3", "DIN 933|ISO 4017", "HB-10", "bolt  hex",
                                               "Hex head bolt"}));

    EXPECT_EQ(state->CatParts[1][1], "DIN 933");
    EXPECT_EQ(state->CatParts[1][2], "ISO 4017");
    // The slot after the last part stays empty.
    EXPECT_EQ(state->CatParts[1][3], "");
    EXPECT_EQ(state->CatParts[2][1], "DIN 125");
    EXPECT_EQ(state->CatParts[2][2], "");  // a trailing bar leaves an empty piece

    // Field 5 whole, then field 6 (two spaces give an empty middle word), then field 7.
    const std::vector<std::string> expectedWords = {"HB-10", "bolt", "", "hex", "Hex", "head", "bolt", ""};
    // CatWords counts from 1, so expected word i sits in slot i + 1.
    for (std::size_t i = 0; i < expectedWords.size(); ++i) {
        EXPECT_EQ(state->CatWords[1][i + 1], expectedWords[i]) << "word " << i + 1;
    }
    // An empty field 6 still takes one (empty) word slot.
    EXPECT_EQ(state->CatWords[2][1], "W-1");
    EXPECT_EQ(state->CatWords[2][2], "");
    EXPECT_EQ(state->CatWords[2][3], "Flat");
    EXPECT_EQ(state->CatWords[2][4], "washer");
}

TEST(CatalogueIndex, FieldWithoutBarIsOnePart) {
    auto state = freshState();
    ASSERT_EQ(readCatalogueIndexText("codec.txt", "1\n" + record({"a", "1", "1", "ISO 7089", "r", "k", "d"}),
                                     *state),
              std::nullopt);
    EXPECT_EQ(state->CatParts[1][1], "ISO 7089");
    EXPECT_EQ(state->CatParts[1][2], "");
}

TEST(CatalogueIndex, FillsTheTablesToTheirLimits) {
    auto state = freshState();
    // 1000 is the largest count allowed. Each record reaches both limits: 50 parts, and 1 + 24 +
    // 25 = 50 words.
    std::string text = "1000\n";
    const std::string full =
        record({"s", "1", "1", parts(50), "ref", words(24), words(25)});  // 1 + 24 + 25 words
    for (int i = 0; i < 1000; ++i) text += full;
    ASSERT_EQ(readCatalogueIndexText("codec.txt", text, *state), std::nullopt);
    EXPECT_EQ(state->CatCount, 1000);
    EXPECT_EQ(state->CatParts[1000][50], "DIN 50");
    // Slot 1 holds "ref" and slots 2 to 25 hold w1 to w24. Field 7 starts again at w1 in slot 26
    // and ends with w25 in slot 50.
    EXPECT_EQ(state->CatWords[1000][25], "w24");
    EXPECT_EQ(state->CatWords[1000][26], "w1");
    EXPECT_EQ(state->CatWords[1000][50], "w25");
}

TEST(CatalogueIndex, RejectsWhatDoesNotFitWithoutTouchingTheTables) {
    struct Case {
        std::string name;
        std::string text;
        std::string message;
    };
    const std::string ok = record({"s", "1", "1", "p", "ref", "a", "b"});
    // One over the 1000 limit.
    std::string tooMany = "1001\n";
    for (int i = 0; i < 1001; ++i) tooMany += ok;
    // Messages number fields across the whole file. Field 1 is the count, and each record spans 8
    // fields, so record 1 runs from field 2 to field 9 and record 2 from field 10. Record 2's
    // field 4 is therefore field 14. Field 5 adds one word, so words(50) in field 6 makes 51.
    const Case cases[] = {
        {"too many records", tooMany,
         "codec.txt: field 1 (line 1): expected the number of records (a whole number from 0 to 1000), found "
         "\"1001\""},
        {"51 parts", "2\n" + ok + record({"s", "1", "1", parts(51), "r", "a", "b"}),
         "codec.txt: field 14 (line 3): expected at most 50 standard numbers separated by \"|\" in record 2, "
         "found "
         "51"},
        {"51 words in field 6", "1\n" + record({"s", "1", "1", "p", "r", words(50), "b"}),
         "codec.txt: field 8 (line 2): expected at most 50 search words in fields 5 to 7 of record 1, found "
         "51 by "
         "the end of field 6"},
        {"51 words across 6 and 7", "1\n" + record({"s", "1", "1", "p", "r", words(25), words(25)}),
         "codec.txt: field 9 (line 2): expected at most 50 search words in fields 5 to 7 of record 1, found "
         "51 by "
         "the end of field 7"},
        {"shorter than its count", "3\n" + ok + ok,
         "codec.txt: field 18 (line 4): expected field 0 of record 3 of 3 (the leading field), found the end "
         "of the "
         "file"},
        {"cut inside a record", "1\n0,\"s\",\"1\"\n",
         "codec.txt: field 5 (line 3): expected field 3 of record 1 of 1 (the bottom-bar frame), found the "
         "end of "
         "the file"},
        {"no count", "",
         "codec.txt: field 1 (line 1): expected the number of records (a whole number from 0 to 1000), "
         "found the end of the file"},
    };
    for (const Case& c : cases) {
        // Each case starts from one kept record, so a rejected read is shown to leave the tables
        // exactly as they were.
        auto state = freshState();
        state->CatCount = 1;
        state->CatRecords[1][1] = "kept";
        state->CatWords[1][1] = "kept";
        const FileStatus error = readCatalogueIndexText("codec.txt", c.text, *state);
        ASSERT_TRUE(error) << c.name;
        EXPECT_EQ(error->message(), c.message) << c.name;
        EXPECT_EQ(state->CatCount, 1) << c.name;
        EXPECT_EQ(state->CatRecords[1][1], "kept") << c.name;
        EXPECT_EQ(state->CatWords[1][1], "kept") << c.name;
    }
}

TEST(CatalogueIndex, ASheetNameWithAFolderRefusesThatRecordAlone) {
    // Names holding a folder part, a root path or a tab. Each is refused for its own record only.
    for (const std::string& bad :
         std::initializer_list<std::string>{"../../home/x/private", "sub\\hexbolt", "/etc/passwd", "a\tb"}) {
        auto state = freshState();
        const std::string text = "3\n" + record({"hexbolt", "12", "3", "DIN 933", "HB", "bolt", "Hex bolt"}) +
                                 record({bad, "13", "4", "DIN 934", "HN", "nut", "Hex nut"}) +
                                 record({"washer", "14", "5", "DIN 125", "W", "washer", "Flat washer"});
        ASSERT_EQ(readCatalogueIndexText("codec.txt", text, *state), std::nullopt) << bad;
        // The count still includes the refused record, so the records after it keep their numbers.
        EXPECT_EQ(state->CatCount, 3) << bad;
        // A valid name becomes /sheets/<name>.swf; the refused record gets no path.
        EXPECT_EQ(sheetPathOfRecord(*state, *state, 1), "/sheets/hexbolt.swf") << bad;
        EXPECT_EQ(sheetPathOfRecord(*state, *state, 2), std::nullopt) << bad;
        EXPECT_EQ(sheetPathOfRecord(*state, *state, 3), "/sheets/washer.swf")
            << "the records after it keep their numbers";
        // Nothing to find: the search never lists a page that cannot open.
        EXPECT_EQ(state->CatWords[2][1], "") << bad;
        EXPECT_EQ(state->CatWords[2][2], "") << bad;
        EXPECT_EQ(state->CatParts[2][1], "") << bad;
        EXPECT_EQ(state->CatWords[3][2], "washer") << bad;
    }
}

TEST(CatalogueIndex, ASecondIndexClearsTheFirst) {
    auto state = freshState();
    // A two-record index is read first; the one-record read after it must blank what the first
    // left behind.
    ASSERT_FALSE(readCatalogueIndexText(
        "i",
        "2\n" + record({"a", "1", "1", "p|q", "r", "x y", "z"}) + record({"b", "1", "1", "p", "r", "x", "z"}),
        *state));
    ASSERT_FALSE(readCatalogueIndexText("i", "1\n" + record({"c", "1", "1", "p", "r", "x", "z"}), *state));
    EXPECT_EQ(state->CatCount, 1);
    EXPECT_EQ(state->CatParts[1][2], "");
    // The first read put "z" in slot 4 (r, x, y, z); the second has only r, x, z, so slot 4 is
    // cleared.
    EXPECT_EQ(state->CatWords[1][4], "");
    EXPECT_EQ(state->CatRecords[2][1], "");
}

TEST(CatalogueIndex, OpensTheFileOfTheMovieForm) {
    const std::string dir = std::string(PV_TEST_DATA) + "/catalogue/krf_form";
    auto state = freshState();
    // With UseKrfMovies set, the index is read from the file for that movie form, which the test
    // folder holds.
    state->UseKrfMovies = true;
    EXPECT_EQ(readCatalogueIndex(dir, *state, *state), std::nullopt);
    EXPECT_EQ(state->CatRecords[1][1], "krf");

    state->UseKrfMovies = false;
    // Cleared, the reader looks for codec.txt, which this folder lacks.
    const FileStatus missing = readCatalogueIndex(dir, *state, *state);
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->message(), dir + "/codec.txt: expected a file, found nothing at that path");
}

}  // namespace
}  // namespace pv
