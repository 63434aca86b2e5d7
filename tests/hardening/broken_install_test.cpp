// Broken installations, each started with the driver binary on a folder of its own, standard input
// closed: one message that names the file, the field and what was expected, a non-zero exit, no
// crash, no hang, and nothing written to the folder.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// posix_spawn is given the test's own environment through this.
extern char** environ;

namespace pv {
namespace {

namespace fs = std::filesystem;

// A valid krf.ini: the switch #FALSE#, a text, the list count 2 with its two entries, then two
// more texts.
const std::string kGoodKrf =
    "#FALSE#\n\"www.example.example\"\n2\n\"one\"\n\"two\"\n\"2.0\"\n\"1 May 2024\"\n";
// A valid krdet.txt of five quoted fields; the fifth must be at least 15 characters long, as
// KrdetAddressTooShort shows.
const std::string kGoodKrdet = "\"Korrin\"\n\"Sales\"\n\"0\"\n\"1\"\n\"SENDTO::sales@example.com::KRDET\"\n";
// A valid index: the record count, then one line per record of eight fields. The fifth field
// splits standard numbers on | and the seventh splits search words on spaces.
const std::string kGoodIndex =
    "2\n1,\"hexbolt\",\"12\",\"2\",\"DIN 931|ISO 4014\",\"HB4014\",\"bolt hexbolt\",\"Hex head bolt\"\n"
    "2,\"hexnut\",\"14\",\"3\",\"DIN 934\",\"HN4032\",\"nut hexnut\",\"Hex full nut\"\n";

// Creates any missing parent folders and replaces the file with exactly these bytes; a string
// built with its length keeps embedded zero bytes.
void write(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Builds fields just past the limits, for example 50 × "DIN|" plus "ISO" for 51 standard numbers.
std::string repeat(const std::string& piece, std::size_t times) {
    std::string out;
    out.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) out += piece;
    return out;
}

// A one-record index whose standard-number field is parts and whose search-word field is words.
std::string recordWith(const std::string& parts, const std::string& words) {
    return "1\n1,\"hexbolt\",\"12\",\"2\",\"" + parts + "\",\"HB\",\"" + words + "\",\"Hex bolt\"\n";
}

struct Broken {
    const char* name;
    std::function<void(const fs::path& dir)> breakIt;  // applied to a good installation
    std::vector<std::string> says;                     // pieces the message must hold, in order
};

// Lets gtest print a parameter by its name instead of dumping its bytes.
void PrintTo(const Broken& broken, std::ostream* os) {
    *os << broken.name;
}

// The fault shown through the program's error line: the file, the field, what was expected.
const std::vector<Broken>& brokenInstallations() {
    // Each case breaks one file of a good installation. The expected message names the path and,
    // for content faults, the field and line, then what was wanted and what was found. Setting the
    // krf.ini switch to #TRUE# selects the krf form, whose index is codec.exe, which the good
    // installation lacks. Raising the size to 65 << 20 = 68157440 bytes goes one MiB past the 64
    // MB cap.
    static const std::vector<Broken> cases = {
        {"KrfMissing",
         [](const fs::path& d) { fs::remove(d / "krf.ini"); },
         {"/krf.ini: ", "expected a file, found nothing at that path"}},
        {"KrfEmpty",
         [](const fs::path& d) { write(d / "krf.ini", ""); },
         {"/krf.ini: field 1 (line 1): ", "the movie form switch", "found the end of the file"}},
        {"KrfSwitchNotBoolean",
         [](const fs::path& d) { write(d / "krf.ini", "yes\n\"w\"\n0\n\"v\"\n\"d\"\n"); },
         {"/krf.ini: field 1 (line 1): ", "#TRUE# or #FALSE#", "found \"yes\""}},
        {"KrfCountNotANumber",
         [](const fs::path& d) { write(d / "krf.ini", "#FALSE#\n\"w\"\nthree\n\"v\"\n\"d\"\n"); },
         {"/krf.ini: field 3 (line 3): ", "the number of list entries", "from 0 to 500", "found \"three\""}},
        {"KrfCountOverItsLimit",
         [](const fs::path& d) { write(d / "krf.ini", "#FALSE#\n\"w\"\n501\n\"v\"\n\"d\"\n"); },
         {"/krf.ini: field 3 (line 3): ", "from 0 to 500", "found \"501\""}},
        {"KrfShorterThanItsCount",
         [](const fs::path& d) { write(d / "krf.ini", "#FALSE#\n\"w\"\n3\n\"a\"\n\"b\"\n"); },
         {"/krf.ini: field 6 (line 6): ", "list entry 3 of 3", "found the end of the file"}},
        {"KrfTruncatedMidField",
         [](const fs::path& d) { write(d / "krf.ini", "#FALSE#\n\"www.exam"); },
         {"/krf.ini: field 3 (line 2): ", "the number of list entries", "found the end of the file"}},
        {"KrfBinaryGarbage",
         [](const fs::path& d) {
             // The literal is split so that \x7f does not take the following E as a hex digit; the
             // explicit length keeps the zero bytes.
             write(d / "krf.ini", std::string("\x7f"
                                              "ELF\x02\x01\x01\0\0\0\xff\xfe,\x01",
                                              15));
         },
         {"/krf.ini: field 1 (line 1): ", "#TRUE# or #FALSE#",
          "found \"\\x7FELF\\x02\\x01\\x01\\x00\\x00\\x00\xc3\xbf\xc3\xbe\""}},
        {"KrfInvalidUtf8",
         [](const fs::path& d) { write(d / "krf.ini", "#FALS\xc9#\n\"w\"\n0\n\"v\"\n\"d\"\n"); },
         {"/krf.ini: field 1 (line 1): ", "#TRUE# or #FALSE#", "found \"#FALS\xc3\x89#\""}},
        {"KrfLineOfMegabytes",
         [](const fs::path& d) {
             // 8 << 20 digits on one line; the message must cut the quoted value short with "..."
             // and stay under the 600-byte limit checked below.
             write(d / "krf.ini", "#FALSE#\n\"w\"\n" + std::string(8 << 20, '7') + "\n");
         },
         {"/krf.ini: field 3 (line 3): ", "from 0 to 500",
          "found \"7777777777777777777777777777777777777777...\""}},
        {"KrfIsAFolder",
         [](const fs::path& d) {
             fs::remove(d / "krf.ini");
             fs::create_directory(d / "krf.ini");
         },
         {"/krf.ini: ", "expected a file, found a folder"}},
        {"KrfIsAPipe",
         [](const fs::path& d) {
             fs::remove(d / "krf.ini");
             // ASSERT inside the lambda only returns from it, so the test checks HasFatalFailure
             // after breakIt.
             ASSERT_EQ(mkfifo((d / "krf.ini").c_str(), 0600), 0);
         },
         {"/krf.ini: ", "expected a file, found a device, pipe or other special file"}},
        {"KrfLinksToAnEndlessDevice",
         [](const fs::path& d) {
             fs::remove(d / "krf.ini");
             // A link to an endless device: the expected message names its kind, the same as for a
             // pipe.
             fs::create_symlink("/dev/zero", d / "krf.ini");
         },
         {"/krf.ini: ", "expected a file, found a device, pipe or other special file"}},
        {"KrfLargerThanAnyInstallationFile",
         [](const fs::path& d) { fs::resize_file(d / "krf.ini", std::uintmax_t{65} << 20); },
         {"/krf.ini: ", "expected a file of at most 64 MB, found one of 68157440 bytes"}},
        {"KrdetMissing",
         [](const fs::path& d) { fs::remove(d / "resources" / "krdet.txt"); },
         {"/resources/krdet.txt: ", "expected a file, found nothing at that path"}},
        {"KrdetIsAFolder",
         [](const fs::path& d) {
             fs::remove(d / "resources" / "krdet.txt");
             fs::create_directory(d / "resources" / "krdet.txt");
         },
         {"/resources/krdet.txt: ", "expected a file, found a folder"}},
        {"KrdetTooFewFields",
         [](const fs::path& d) { write(d / "resources" / "krdet.txt", "\"a\"\n\"b\"\n\"c\"\n"); },
         {"/resources/krdet.txt: field 4 (line 4): ", "expected a text", "found the end of the file"}},
        {"KrdetAddressTooShort",
         [](const fs::path& d) { write(d / "resources" / "krdet.txt", "a\nb\nc\nd\n\"SENDTO::KRDET\"\n"); },
         {"/resources/krdet.txt: field 5 (line 5): ", "at least 15 characters", "found \"SENDTO::KRDET\""}},
        {"IndexMissing",
         [](const fs::path& d) { fs::remove(d / "codec.txt"); },
         {"/codec.txt: ", "expected a file, found nothing at that path"}},
        {"IndexOfTheKrfFormMissing",
         [](const fs::path& d) { write(d / "krf.ini", "#TRUE#\n\"w\"\n0\n\"v\"\n\"d\"\n"); },
         {"/codec.exe: ", "expected a file, found nothing at that path"}},
        {"IndexEmpty",
         [](const fs::path& d) { write(d / "codec.txt", ""); },
         {"/codec.txt: field 1 (line 1): ", "the number of records", "found the end of the file"}},
        {"IndexCountNotANumber",
         [](const fs::path& d) { write(d / "codec.txt", "many\n"); },
         {"/codec.txt: field 1 (line 1): ", "the number of records", "from 0 to 1000", "found \"many\""}},
        {"IndexCountOverItsLimit",
         [](const fs::path& d) { write(d / "codec.txt", "1001\n"); },
         {"/codec.txt: field 1 (line 1): ", "from 0 to 1000", "found \"1001\""}},
        {"IndexShorterThanItsCount",
         [](const fs::path& d) { write(d / "codec.txt", "3" + kGoodIndex.substr(1)); },
         {"/codec.txt: field 18 (line 4): ", "field 0 of record 3 of 3", "found the end of the file"}},
        {"IndexTruncatedMidRecord",
         [](const fs::path& d) { write(d / "codec.txt", "1\n1,\"hexbolt\",\"12\",\"2\",\"DIN 9"); },
         {"/codec.txt: field 7 (line 2): ", "field 5 of record 1 of 1", "found the end of the file"}},
        {"IndexQuoteNeverClosed",
         [](const fs::path& d) { write(d / "codec.txt", "1\n1,\"hexbolt,12,2,DIN 931,HB,bolt,Hex bolt\n"); },
         {"/codec.txt: field 4 (line 3): ", "field 2 of record 1 of 1", "found the end of the file"}},
        {"IndexTooManyStandardNumbers",
         [](const fs::path& d) { write(d / "codec.txt", recordWith(repeat("DIN|", 50) + "ISO", "bolt")); },
         {"/codec.txt: field 6 (line 2): ", "at most 50 standard numbers", "found 51"}},
        {"IndexTooManySearchWords",
         [](const fs::path& d) { write(d / "codec.txt", recordWith("DIN 931", repeat("w ", 49) + "w")); },
         {"/codec.txt: field 8 (line 2): ", "at most 50 search words", "found 51"}},
        {"IndexBinaryGarbage",
         [](const fs::path& d) {
             // The explicit length 12 keeps the leading and trailing zero bytes in the file.
             write(d / "codec.txt", std::string("\0\x01\x02\xff\xfe\x80,\x9d\"\r\n\0", 12));
         },
         {"/codec.txt: field 1 (line 1): ", "the number of records",
          "found \"\\x00\\x01\\x02\xc3\xbf\xc3\xbe\xe2\x82\xac\""}},
        {"IndexLineOfMegabytes",
         [](const fs::path& d) { write(d / "codec.txt", "1\n1,\"" + std::string(6 << 20, 'x') + "\"\n"); },
         {"/codec.txt: field 4 (line 3): ", "field 2 of record 1 of 1", "found the end of the file"}},
        {"IndexIsAFolder",
         [](const fs::path& d) {
             fs::remove(d / "codec.txt");
             fs::create_directory(d / "codec.txt");
         },
         {"/codec.txt: ", "expected a file, found a folder"}},
        {"InstallationFolderMissing",
         [](const fs::path& d) { fs::remove_all(d); },
         {"/install: ", "expected an installation folder, found nothing there"}},
        {"InstallationFolderIsAFile",
         [](const fs::path& d) {
             fs::remove_all(d);
             // The install path becomes a file with valid krf.ini text, so only its kind is wrong.
             write(d, kGoodKrf);
         },
         {"/install: ", "expected an installation folder"}},
    };
    return cases;
}

// What a folder holds: every entry with its kind, size and contents' time.
std::map<std::string, std::string> listing(const fs::path& dir) {
    std::map<std::string, std::string> out;
    std::error_code ec;
    // A missing folder gives an empty map, so the InstallationFolderMissing case compares empty
    // with empty.
    if (!fs::exists(fs::symlink_status(dir, ec))) return out;
    // The error_code overloads keep an unreadable entry from throwing inside the test.
    for (auto it = fs::recursive_directory_iterator(dir, ec); it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        struct stat info {};
        // lstat describes a link itself, not its target, so the link to /dev/zero is listed
        // without being opened.
        if (lstat(it->path().c_str(), &info) != 0) continue;
        std::ostringstream entry;
        // Mode, size and modification time to the nanosecond, so a rewrite that keeps the size
        // still changes the entry.
        entry << info.st_mode << " " << info.st_size << " " << info.st_mtim.tv_sec << "."
              << info.st_mtim.tv_nsec;
        out[it->path().string()] = entry.str();
    }
    return out;
}

struct ProgramRun {
    bool finished = false;  // false: killed after the time limit
    int status = 0;         // waitpid's status
    std::string out;
    std::string err;
};

// Whole file as bytes; a file that cannot be opened gives an empty string.
std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the program on an installation with standard input closed, its output kept in files.
ProgramRun runProgram(const fs::path& installDir, const fs::path& outputDir, std::chrono::seconds limit) {
    const std::string outPath = (outputDir / "stdout").string();
    const std::string errPath = (outputDir / "stderr").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // With descriptor 0 closed, any read from standard input fails at once instead of waiting for
    // input.
    posix_spawn_file_actions_addclose(&actions, 0);
    // Output goes to files rather than pipes, so a long message cannot block the child while the
    // parent only polls waitpid.
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::string binary = PV_BINARY;
    std::string headless = "--headless";
    std::string folder = installDir.string();
    // posix_spawn takes non-const char pointers, so the strings are kept as locals and their
    // data() passed.
    char* argv[] = {binary.data(), headless.data(), folder.data(), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ProgramRun run;
    // A failed spawn returns at once with finished false and the reason in err.
    if (spawned != 0) {
        run.err = "cannot start " + binary;
        return run;
    }
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (true) {
        // WNOHANG polls every 10 ms so the deadline can be checked between polls.
        const pid_t done = waitpid(pid, &run.status, WNOHANG);
        if (done == pid) {
            run.finished = true;
            break;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            // Kills the child and reaps it with a blocking wait; finished stays false.
            kill(pid, SIGKILL);
            waitpid(pid, &run.status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    run.out = slurp(outPath);
    run.err = slurp(errPath);
    return run;
}

class BrokenInstallation : public ::testing::TestWithParam<Broken> {
  protected:
    void SetUp() override {
        // The folder is named by process id and case, so concurrent runs and cases never share it.
        // It is removed first in case a killed run left it.
        root_ = fs::temp_directory_path() / ("pv-broken-" + std::to_string(getpid()) + "-" + GetParam().name);
        fs::remove_all(root_);
        install_ = root_ / "install";
        output_ = root_ / "output";
        fs::create_directories(output_);
        write(install_ / "krf.ini", kGoodKrf);
        write(install_ / "resources" / "krdet.txt", kGoodKrdet);
        write(install_ / "codec.txt", kGoodIndex);
    }
    void TearDown() override {
        std::error_code ignored;
        // Errors are ignored so that cleanup cannot fail a test.
        fs::remove_all(root_, ignored);
    }
    fs::path root_, install_, output_;
};

// A good installation, or one whose index has a record to refuse alone: the program starts and
// ends with its input, saying nothing.
void expectStartsAndEnds(const std::string& name, const std::string& index) {
    const fs::path root = fs::temp_directory_path() / ("pv-good-" + std::to_string(getpid()) + "-" + name);
    fs::remove_all(root);
    write(root / "install" / "krf.ini", kGoodKrf);
    write(root / "install" / "resources" / "krdet.txt", kGoodKrdet);
    write(root / "install" / "codec.txt", index);
    fs::create_directories(root / "output");
    const ProgramRun run = runProgram(root / "install", root / "output", std::chrono::seconds(20));
    // Removed before the asserts, since a failing ASSERT returns and would leave the folder
    // behind.
    fs::remove_all(root);
    ASSERT_TRUE(run.finished);
    ASSERT_TRUE(WIFEXITED(run.status));
    EXPECT_EQ(WEXITSTATUS(run.status), 0) << run.err;
    EXPECT_EQ(run.err, "");
}

TEST(GoodInstallation, StartsAndEndsWithItsInput) {
    expectStartsAndEnds("good", kGoodIndex);
}

// The first record's sheet name climbs out of the sheets folder with "../". The program refuses
// that record alone and still starts with the good second record.
TEST(GoodInstallation, ASheetNameLeavingTheSheetsFolderRefusesOnlyItsRecord) {
    expectStartsAndEnds("refused",
                        "2\n1,\"../../../../home/x/private\",\"12\",\"2\",\"DIN\",\"HB\",\"bolt\",\"Hex\"\n" +
                            kGoodIndex.substr(kGoodIndex.find("\n2,") + 1));
}

TEST_P(BrokenInstallation, OneClearMessageAndANonZeroExit) {
    const Broken& broken = GetParam();
    broken.breakIt(install_);
    // Stops here when breakIt's own ASSERT failed, as with mkfifo.
    if (HasFatalFailure()) return;
    // A snapshot before the run, compared afterwards to show the program wrote nothing into the
    // folder.
    const auto before = listing(install_);

    const ProgramRun run = runProgram(install_, output_, std::chrono::seconds(20));

    ASSERT_TRUE(run.finished) << "the program did not end within 20 s";
    ASSERT_TRUE(WIFEXITED(run.status)) << "the program was ended by signal " << WTERMSIG(run.status) << "\n"
                                       << run.err;
    EXPECT_NE(WEXITSTATUS(run.status), 0);
    EXPECT_EQ(run.out, "");
    // One line, the program's name, then the fault as the reader reports it.
    ASSERT_FALSE(run.err.empty());
    // The only newline is the last byte, so the message is exactly one line.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    EXPECT_LT(run.err.size(), 600u) << "the message quotes too much of the file";
    // Each byte before that newline must be at least 0x20 and not 0x7f; bytes from 0x80 up are
    // allowed.
    for (std::size_t i = 0; i + 1 < run.err.size(); ++i) {
        const auto byte = static_cast<unsigned char>(run.err[i]);
        ASSERT_TRUE(byte >= 0x20 && byte != 0x7f) << "a control character at " << i << " of " << run.err;
    }
    // rfind at position 0 checks that the message begins with the program name and the
    // installation path.
    EXPECT_EQ(run.err.rfind("partvane: " + install_.string(), 0), 0u) << run.err;
    std::size_t at = 0;
    for (const std::string& piece : broken.says) {
        // Each piece is searched for after the end of the previous match, so the pieces must
        // appear in the order listed.
        const std::size_t found = run.err.find(piece, at);
        ASSERT_NE(found, std::string::npos) << "no \"" << piece << "\" in " << run.err;
        at = found + piece.size();
    }
    EXPECT_EQ(listing(install_), before) << "the program changed its installation folder";
    // Stores the message, without its newline, as a property in the test report.
    RecordProperty("message", run.err.substr(0, run.err.size() - 1));
}

// Each instance is named after its case, which gtest needs to be letters, digits and underscores
// only.
std::string caseName(const ::testing::TestParamInfo<Broken>& param) {
    return param.param.name;
}

INSTANTIATE_TEST_SUITE_P(Table, BrokenInstallation, ::testing::ValuesIn(brokenInstallations()), caseName);

}  // namespace
}  // namespace pv
