/*
 * Writes a complete installation into a fresh temporary folder and checks it. Each parameterised
 * case breaks one file and expects exactly one finding, with that file's path and a piece of its
 * message. Other tests cover the movie form (#TRUE# in krf.ini), an unreadable switch, an optional
 * user-details file, several faults at once, a folder that is missing, and the shipped demo
 * folder. The movie bytes come from movie_bytes.h.
 */
#include "check/installation_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "movie_bytes.h"

namespace pv::check {
namespace {

namespace fs = std::filesystem;
using namespace pv::check::testing;
using ::testing::HasSubstr;

// The first line is the movie-form switch. The count that follows, 1, announces a single list
// entry before the two closing text fields. The breakages below change the count or the entries to
// test the field numbering.
const char* const kKrfIni = "#FALSE#\n\"www.example.example\"\n1\n\"entry\"\n\"2.0\"\n\"1 May 2024\"\n";
// The fifth line carries the sales e-mail address, wrapped between "SENDTO::" and "::KRDET".
const char* const kKrdet = "\"a\"\n\"b\"\n\"c\"\n\"d\"\n\"SENDTO::sales@example.example::KRDET\"\n";
// Fourteen quoted user-detail fields, one per line. The company name contains a comma, and the
// quotes keep it a single field.
const char* const kUserDetails =
    "\"Jo\"\n\"Buyer\"\n\"1\"\n\"2\"\n\"jo@example.example\"\n\"Jo, Ltd\"\n\"A1\"\n\"A2\"\n\"Z\"\n\"UK\"\n"
    "\"\"\n\"\"\n\"\"\n\"R-1\"\n";

// Builds one index record with eight comma-separated fields: number, sheet name, toolbar frame, a
// further number, standard numbers separated by "|", a reference, search words and a description.
std::string indexRecord(int number, const std::string& sheet, const std::string& parts = "DIN 1|ISO 2",
                        const std::string& words = "bolt hex") {
    return std::to_string(number) + ",\"" + sheet + "\",\"12\",\"2\",\"" + parts + "\",\"REF\",\"" + words +
           "\",\"A product\"\n";
}

// A clean installation in a temporary folder, written from code; each test breaks one thing.
class InstallationCheck : public ::testing::Test {
  public:
    void SetUp() override {
        // The process id and the test name together give each test its own folder. remove_all
        // clears anything left behind by an earlier run.
        dir_ = fs::temp_directory_path() / ("pv_check_test_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "resources");
        fs::create_directories(dir_ / "sheets");
        write("krf.ini", kKrfIni);
        write("resources/krdet.txt", kKrdet);
        write("Partvane.ini", kUserDetails);
        // The first line gives the record count. Records 1 and 2 name the sheets bolt and nut,
        // which are written below.
        write("codec.txt", "2\n" + indexRecord(1, "bolt") + indexRecord(2, "nut"));
        for (const std::string& name : fixedMovieNames()) write("resources/" + name + ".swf", soundMovie());
        // bolt is stored compressed and nut plain, so both kinds of movie pass through the check.
        write("sheets/bolt.swf", compressedMovie(soundMovie()));
        write("sheets/nut.swf", soundMovie());
        write("resources/krenq.xls", "sheet");
        write("partvane.hlp", "help");
    }
    void TearDown() override { fs::remove_all(dir_); }

    void write(const std::string& relative, const std::string& content) {
        fs::create_directories((dir_ / relative).parent_path());
        // Binary mode keeps the movie bytes and line endings exactly as written.
        std::ofstream(dir_ / relative, std::ios::binary) << content;
    }
    std::string path(const std::string& relative) const { return (dir_ / relative).string(); }
    CheckReport check() const { return checkInstallation(dir_.string()); }

    // The check finds exactly one thing, in the file named, saying what is given.
    void expectOneFinding(const std::string& relative, const std::string& problem) const {
        const CheckReport report = check();
        ASSERT_EQ(report.findings.size(), 1u) << findingsText(report);
        EXPECT_EQ(report.findings.front().file, path(relative));
        EXPECT_THAT(report.findings.front().problem, HasSubstr(problem));
    }
    static std::string findingsText(const CheckReport& report) {
        std::string text;
        for (const Finding& f : report.findings) text += f.text() + "\n";
        return text;
    }

    fs::path dir_;
};

TEST_F(InstallationCheck, ACleanInstallationHasNoFindingsAndEveryMovieIsChecked) {
    const CheckReport report = check();
    EXPECT_THAT(report.findings, ::testing::IsEmpty()) << findingsText(report);
    EXPECT_EQ(report.moviesChecked, 28 + 2);  // history, 15 boxes, 12 others, 2 sheets
    EXPECT_TRUE(report.notChecked.empty());
}

TEST_F(InstallationCheck, TheKrfFormChecksTheIndexAndMoviesItWouldLoad) {
    // Replacing the first seven characters swaps "#FALSE#" for "#TRUE#". The check then reads
    // codec.exe and the .krf files under the krfs folders instead of codec.txt and the .swf files.
    write("krf.ini", std::string(kKrfIni).replace(0, 7, "#TRUE#"));
    write("codec.exe", "2\n" + indexRecord(1, "bolt") + indexRecord(2, "nut"));
    for (const std::string& name : fixedMovieNames()) write("resources/krfs/" + name + ".krf", soundMovie());
    write("sheets/krfs/bolt.krf", soundMovie());
    // Only this empty sheet is wrong, so the single finding proves that the .krf paths are the
    // ones checked.
    write("sheets/krfs/nut.krf", "");
    expectOneFinding("sheets/krfs/nut.krf", "found an empty file (the sheet of record 2)");
}

struct Breakage {
    const char* what;
    std::function<void(InstallationCheck&)> breakIt;
    const char* file;     // where the one finding is
    const char* problem;  // a piece of it
};

// Combines the clean-installation fixture with a Breakage parameter.
class OneFinding : public InstallationCheck, public ::testing::WithParamInterface<Breakage> {};

TEST_P(OneFinding, NamesTheFileAndWhatIsWrong) {
    GetParam().breakIt(*this);
    expectOneFinding(GetParam().file, GetParam().problem);
}

std::string records(int count, const std::string& sheet) {
    std::string text = std::to_string(count) + "\n";
    for (int i = 1; i <= count; ++i) text += indexRecord(i, sheet);
    return text;
}

// Returns count words, w1 to wN, joined by the separator. The "|" form gives standard numbers and
// the " " form gives search words.
std::string pieces(int count, const std::string& separator) {
    std::string text = "w1";
    for (int i = 2; i <= count; ++i) text += separator + "w" + std::to_string(i);
    return text;
}

const Breakage kBreakages[] = {
    {"switch still reads", [](InstallationCheck& t) { t.write("krf.ini", "#FALSE#\n\"www\"\n0\n\"2.0\"\n"); },
     "krf.ini", "field 5 (line 5): expected the last-updated text, found the end of the file"},
    {"list longer than its count",
     [](InstallationCheck& t) {
         t.write("krf.ini", "#FALSE#\n\"www\"\n1\n\"a\"\n\"b\"\n\"2.0\"\n\"May\"\n");
     },
     "krf.ini", "field 7 (line 7): expected the end of the file after the last-updated text"},
    {"no krdet.txt", [](InstallationCheck& t) { fs::remove(t.path("resources/krdet.txt")); },
     "resources/krdet.txt", "expected a file, found nothing at that path"},
    {"address only wrapping",
     [](InstallationCheck& t) { t.write("resources/krdet.txt", "a\nb\nc\nd\n\"SENDTO::::KRDET\"\n"); },
     "resources/krdet.txt", "field 5 (line 5): expected an e-mail address between"},
    {"address too short",
     [](InstallationCheck& t) { t.write("resources/krdet.txt", "a\nb\nc\nd\n\"short\"\n"); },
     "resources/krdet.txt", "at least 15 characters"},
    {"user details short", [](InstallationCheck& t) { t.write("Partvane.ini", "\"Jo\"\n\"Buyer\"\n"); },
     "Partvane.ini",
     "field 3 (line 3): expected the telephone number, found the end of the file (the details"},
    {"user detail with a bare comma",
     [](InstallationCheck& t) {
         t.write(
             "Partvane.ini",
             std::string(kUserDetails).replace(std::string(kUserDetails).find("\"Jo, Ltd\""), 9, "Jo, Ltd"));
     },
     "Partvane.ini",
     "field 15 (line 14): expected 14 fields (a detail holding a comma must be in double quotes"},
    {"no index", [](InstallationCheck& t) { fs::remove(t.path("codec.txt")); }, "codec.txt",
     "expected a file, found nothing at that path"},
    {"index shorter than its count",
     [](InstallationCheck& t) {
         t.write("codec.txt", "3\n" + indexRecord(1, "bolt") + indexRecord(2, "nut"));
     },
     "codec.txt", "field 18 (line 4): expected field 0 of record 3 of 3"},
    {"index beyond a table",
     [](InstallationCheck& t) { t.write("codec.txt", "1\n" + indexRecord(1, "bolt", pieces(51, "|"))); },
     "codec.txt", "expected at most 50 standard numbers"},
    {"records close to the limit", [](InstallationCheck& t) { t.write("codec.txt", records(901, "bolt")); },
     "codec.txt",
     "field 1 (line 1): expected at most 900 records, to stay clear of the program's limit of 1000, "
     "found 901"},
    {"standard numbers close to the limit",
     [](InstallationCheck& t) {
         t.write("codec.txt", "2\n" + indexRecord(1, "bolt") + indexRecord(2, "nut", pieces(46, "|")));
     },
     "codec.txt",
     "field 14 (line 3): expected at most 45 standard numbers of record 2, to stay clear of the "
     "program's limit of 50, found 46"},
    {"search words close to the limit",
     [](InstallationCheck& t) {
         // pieces(45, " ") gives 45 search words. The 48 in the message also counts the other
         // words of record 1's fields 5 to 7.
         t.write("codec.txt",
                 "2\n" + indexRecord(1, "bolt", "DIN 1", pieces(45, " ")) + indexRecord(2, "nut"));
     },
     "codec.txt",
     "field 9 (line 2): expected at most 45 search words in fields 5 to 7 of record 1, to stay "
     "clear of the program's limit of 50, found 48"},
    {"frame not a number",
     [](InstallationCheck& t) {
         t.write("codec.txt", "2\n1,\"bolt\",\"x\",\"2\",\"\",\"R\",\"w\",\"d\"\n" + indexRecord(2, "nut"));
     },
     "codec.txt",
     "field 4 (line 2): expected a whole number for the toolbar frame of record 1 (anything else "
     "shows frame 1), found \"x\""},
    {"no sheet name",
     [](InstallationCheck& t) { t.write("codec.txt", "2\n" + indexRecord(1, "") + indexRecord(2, "nut")); },
     "codec.txt", "field 3 (line 2): expected the name of the sheet movie of record 1, found an empty field"},
    {"sheet name with a folder",
     [](InstallationCheck& t) {
         t.write("codec.txt", "2\n" + indexRecord(1, "bolt") + indexRecord(2, "../../etc/nut"));
     },
     "codec.txt",
     "field 11 (line 3): expected the name of the sheet movie of record 2 without a folder (no \"/\" or "
     "\"\\\" and no control character; this record's page does not open), found \"../../etc/nut\""},
    {"records past the count",
     [](InstallationCheck& t) {
         t.write("codec.txt", "1\n" + indexRecord(1, "bolt") + indexRecord(2, "nut"));
     },
     "codec.txt",
     "field 10 (line 3): expected the end of the file after the 1 records its first field announces"},
    {"fixed movie missing", [](InstallationCheck& t) { fs::remove(t.path("resources/pbox7.swf")); },
     "resources/pbox7.swf", "expected a file, found nothing at that path"},
    {"print movie a placeholder", [](InstallationCheck& t) { t.write("resources/feedprint.swf", ""); },
     "resources/feedprint.swf", "expected an SWF movie (signature FWS, CWS or ZWS), found an empty file"},
    {"sheet missing", [](InstallationCheck& t) { fs::remove(t.path("sheets/nut.swf")); }, "sheets/nut.swf",
     "expected a file, found nothing at that path (the sheet of record 2)"},
    {"shared sheet broken",
     [](InstallationCheck& t) {
         // Records 1 and 3 share the bolt sheet. Breaking it gives one finding that names both
         // records, not one finding per record.
         t.write("codec.txt",
                 "3\n" + indexRecord(1, "bolt") + indexRecord(2, "nut") + indexRecord(3, "bolt"));
         t.write("sheets/bolt.swf", plainMovie({fileAttributes(true), showFrame(), endTag()}, 9));
     },
     "sheets/bolt.swf",
     "found an ActionScript 3 movie (its FileAttributes tag says so), which the movie layer "
     "cannot drive: its commands would not reach the program (the sheet of records 1, 3)"},
    {"LZMA movie",
     [](InstallationCheck& t) { t.write("resources/welcome.swf", "ZWS\x0d" + le32(40) + "xxxx"); },
     "resources/welcome.swf", "LZMA-compressed"},
    {"broken compressed movie",
     [](InstallationCheck& t) {
         // Cutting the compressed movie to 20 bytes leaves a stream that cannot be inflated.
         t.write("resources/buttons.swf", compressedMovie(soundMovie()).substr(0, 20));
     },
     "resources/buttons.swf", "does not inflate"},
    {"no template", [](InstallationCheck& t) { fs::remove(t.path("resources/krenq.xls")); },
     "resources/krenq.xls", "expected a file, found nothing at that path"},
    {"help file a folder",
     [](InstallationCheck& t) {
         fs::remove(t.path("partvane.hlp"));
         fs::create_directory(t.path("partvane.hlp"));
     },
     "partvane.hlp", "expected a file, found a folder"},
};

INSTANTIATE_TEST_SUITE_P(Installations, OneFinding, ::testing::ValuesIn(kBreakages),
                         [](const ::testing::TestParamInfo<Breakage>& param) {
                             std::string name = param.param.what;
                             // Any character other than a letter or digit becomes an underscore,
                             // so each case's description turns into a valid test name. The cast
                             // keeps isalnum defined for bytes above 127.
                             for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

TEST_F(InstallationCheck, WithoutTheMovieFormOnlyTheFormFreeFilesAreChecked) {
    // Neither form can be chosen when the switch is unreadable. The movies are then skipped, so
    // the missing bolt.swf goes unreported. krenq.xls, which does not depend on the form, is still
    // checked. The findings list the switch first and the template second.
    write("krf.ini", "yes\n");
    fs::remove(path("resources/krenq.xls"));
    fs::remove(path("sheets/bolt.swf"));  // not looked at
    const CheckReport report = check();
    ASSERT_EQ(report.findings.size(), 2u) << findingsText(report);
    EXPECT_EQ(report.findings[0].text(),
              path("krf.ini") +
                  ": field 1 (line 1): expected the movie form switch (#TRUE# or #FALSE#), found \"yes\"");
    EXPECT_EQ(report.findings[1].file, path("resources/krenq.xls"));
    EXPECT_THAT(report.notChecked, HasSubstr("the movie form switch in krf.ini cannot be read"));
    EXPECT_EQ(report.moviesChecked, 0);
}

TEST_F(InstallationCheck, NoPartvaneIniIsNormal) {
    // Partvane.ini is optional. Without it the clean installation still has no findings.
    fs::remove(path("Partvane.ini"));
    EXPECT_THAT(check().findings, ::testing::IsEmpty());
}

TEST_F(InstallationCheck, SeveralFaultsAreAllListed) {
    // The findings come out in the order the check visits the files: history.swf, then intro.swf,
    // then the help file.
    fs::remove(path("resources/history.swf"));
    write("resources/intro.swf", "");
    fs::remove(path("partvane.hlp"));
    const CheckReport report = check();
    ASSERT_EQ(report.findings.size(), 3u) << findingsText(report);
    EXPECT_EQ(report.findings[0].file, path("resources/history.swf"));
    EXPECT_EQ(report.findings[1].file, path("resources/intro.swf"));
    EXPECT_EQ(report.findings[2].file, path("partvane.hlp"));
}

TEST(InstallationCheckFolder, AFolderThatIsNotThereIsOneFinding) {
    // Besides the single finding, notChecked explains that nothing more could be checked.
    const CheckReport report = checkInstallation("/nonexistent/partvane");
    ASSERT_EQ(report.findings.size(), 1u);
    EXPECT_EQ(report.findings[0].text(),
              "/nonexistent/partvane: expected an installation folder (holding krf.ini), found nothing at "
              "that path");
    EXPECT_FALSE(report.notChecked.empty());
}

TEST(DemoInstallation, ChecksClean) {
    // The shipped demo folder should have no findings and more movies than the 28 fixed ones.
    const CheckReport report = checkInstallation(PV_DEMO_DIR);
    std::string text;
    for (const Finding& f : report.findings) text += f.text() + "\n";
    EXPECT_TRUE(report.findings.empty()) << text;
    EXPECT_GT(report.moviesChecked, 28);
}

}  // namespace
}  // namespace pv::check
