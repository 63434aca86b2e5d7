// "osm_wizard" opens files of the resources folder and nothing else: not by an absolute name, not
// by stepping up, not through a symbolic link that leads out, not by a name cut short at a NUL.

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "hardening/random_session.h"
#include "support/test_app.h"

namespace pv {
namespace {

namespace fs = std::filesystem;
using testing::TestApp;

// One row of the table: label names the test through caseName and PrintTo, name is the argument
// sent with osm_wizard, and opens is compared with what the shell was handed.
struct WizardCase {
    const char* label;
    std::string name;
    std::string opens;  // below the resources folder; empty when nothing may open
};

// gtest calls this to print a parameter; printing just the label keeps names that hold NUL bytes
// or backslashes out of the output.
void PrintTo(const WizardCase& c, std::ostream* os) {
    *os << c.label;
}

class WizardConfinement : public ::testing::TestWithParam<WizardCase> {
  protected:
    // Builds one installation for the whole suite, named after the process id; remove_all first
    // clears a folder an earlier run with the same id left behind.
    static void SetUpTestSuite() {
        dir_ = fs::temp_directory_path() / ("pv-confine-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "resources" / "sub");
        for (const char* file : {"krf.ini", "codec.txt", "resources/krdet.txt"}) {
            // krf.ini and codec.txt land beside resources, so the step-up cases name files that
            // really exist and a refusal cannot come from a missing file.
            fs::copy_file(fs::path(PV_DEMO_DIR) / file, dir_ / file);
        }
        std::ofstream(dir_ / "resources" / "guide.txt") << "guide";
        std::ofstream(dir_ / "resources" / "sub" / "inner.txt") << "inner";
        std::ofstream(dir_ / "secret.txt") << "beside the resources";
        // etc, passwd and up lead out of resources and secret.txt to the file beside it, while
        // alias.txt and sub/back.txt resolve to guide.txt inside and must still open.
        fs::create_directory_symlink("/etc", dir_ / "resources" / "etc");
        fs::create_symlink("/etc/passwd", dir_ / "resources" / "passwd");
        fs::create_directory_symlink("..", dir_ / "resources" / "up");
        fs::create_symlink("../secret.txt", dir_ / "resources" / "secret.txt");
        fs::create_symlink("guide.txt", dir_ / "resources" / "alias.txt");
        fs::create_symlink("../guide.txt", dir_ / "resources" / "sub" / "back.txt");
    }
    static void TearDownTestSuite() {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    void SetUp() override {
        // Each case starts a fresh program on the shared folder and clears the log, so opened()
        // sees just the shell events of this case's command.
        ASSERT_EQ(t.start(dir_.string()).status, StartStatus::Shown);
        t.log().clear();
    }
    // Collects the "file" of every shell event since the log was cleared; an event without one
    // gives an empty string.
    std::vector<std::string> opened() {
        std::vector<std::string> files;
        for (const headless::Event& e : t.events("shell")) files.push_back(e.data.value("file", ""));
        return files;
    }

    static fs::path dir_;
    TestApp t;
};

fs::path WizardConfinement::dir_;

TEST_P(WizardConfinement, OpensOnlyFilesOfTheResourcesFolder) {
    const WizardCase& c = GetParam();
    t.fs("flashy", "osm_wizard", c.name);
    if (c.opens.empty()) {
        EXPECT_EQ(opened(), std::vector<std::string>{});
    } else {
        // The expected name is the one sent, placed under resources and not resolved: alias.txt is
        // expected as resources/alias.txt, not as guide.txt.
        EXPECT_EQ(opened(), std::vector<std::string>{t.state().AppDir + "/resources/" + c.opens});
    }
    // Whatever is opened lies inside the resources folder once every link is followed.
    const fs::path resources = fs::weakly_canonical(dir_ / "resources");
    for (const std::string& file : opened()) {
        EXPECT_EQ(file.find('\0'), std::string::npos);
        // weakly_canonical follows the links of the part that exists; mismatch then needs every
        // element of resources as a prefix plus one more, so resources itself fails the test.
        const fs::path resolved = fs::weakly_canonical(file);
        const auto [inResources, inFile] =
            std::mismatch(resources.begin(), resources.end(), resolved.begin(), resolved.end());
        EXPECT_TRUE(inResources == resources.end() && inFile != resolved.end())
            << file << " leads to " << resolved;
    }
}

std::string caseName(const ::testing::TestParamInfo<WizardCase>& param) {
    return param.param.label;
}

// Cases decided by the text alone: both slash kinds separate folders, a missing file still opens,
// and absolute, drive, network, step-up and folder names open nothing.
INSTANTIATE_TEST_SUITE_P(
    Names, WizardConfinement,
    ::testing::Values(
        WizardCase{"AFile", "guide.txt", "guide.txt"},
        WizardCase{"AFileInAFolder", "sub/inner.txt", "sub/inner.txt"},
        WizardCase{"BackslashesAsTheMoviesWriteThem", "sub\\inner.txt", "sub/inner.txt"},
        WizardCase{"AFileNotThere", "missing.pdf", "missing.pdf"},
        WizardCase{"ALinkThatStaysInside", "alias.txt", "alias.txt"},
        WizardCase{"ALinkUpThatStaysInside", "sub/back.txt", "sub/back.txt"},
        WizardCase{"AnAbsoluteName", "/etc/passwd", ""}, WizardCase{"ADriveLetter", "C:\\boot.ini", ""},
        WizardCase{"ANetworkName", "\\\\server\\share\\x", ""}, WizardCase{"OneStepUp", "../krf.ini", ""},
        WizardCase{"OneStepUpWithBackslashes", "..\\krf.ini", ""}, WizardCase{"TheParentItself", "..", ""},
        WizardCase{"DownAndUpTwice", "sub/../../secret.txt", ""}, WizardCase{"TheFolderItself", "", ""},
        WizardCase{"AFolderName", "sub/", ""}),
    caseName);

// Names that only the file system or the opener's C strings make leave the folder.
INSTANTIATE_TEST_SUITE_P(LinksAndNul, WizardConfinement,
                         ::testing::Values(WizardCase{"ALinkToAFolderOutside", "etc/passwd", ""},
                                           WizardCase{"ALinkToAFileOutside", "passwd", ""},
                                           WizardCase{"ALinkToTheInstallation", "up/krf.ini", ""},
                                           WizardCase{"ALinkBesideTheResources", "secret.txt", ""},
                                           WizardCase{"ANameCutShortAtANul", std::string("..\0.pdf", 7), ""},
                                           WizardCase{"ANulBeforeAStepUp",
                                                      std::string("guide.txt\0/../../secret.txt", 27), ""}),
                         caseName);

}  // namespace
}  // namespace pv
