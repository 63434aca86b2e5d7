/*
 * Checks the start-up readers against fixture folders under PV_TEST_DATA/install, one folder per
 * shape of input. A full installation has three files: krf.ini, resources/krdet.txt and
 * Partvane.ini. readInstallation returns an empty FileStatus on success, or else the first fault,
 * with a message that begins with the offending file's path. The text-level readers take a name
 * plus the file's contents, and must agree with the file readers.
 */
#include "startup/install_files.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

#include "platform/record_reader.h"

namespace pv {
namespace {

// The trailing slash lets folder names be appended directly, and the expected fault messages are
// built the same way.
const std::string kInstall = std::string(PV_TEST_DATA) + "/install/";

// AppState is large; keep it off the stack.
std::unique_ptr<AppState> freshState() {
    return std::make_unique<AppState>();
}

// Only one slash is removed, so "/" becomes empty and "/opt//" keeps one slash.
TEST(AppDir, DropsOneTrailingSlash) {
    EXPECT_EQ(appDirFrom("/opt/partvane/"), "/opt/partvane");
    EXPECT_EQ(appDirFrom("/opt/partvane"), "/opt/partvane");
    EXPECT_EQ(appDirFrom("/"), "");
    EXPECT_EQ(appDirFrom("/opt//"), "/opt/");
    EXPECT_EQ(appDirFrom(""), "");
}

// Only 96, 120, 144 and 192 map to 1, 1.25, 1.5 and 2. Any other density, including 0, gives 1.
TEST(DpiFactor, KnownDensitiesOnly) {
    const std::pair<int, double> cases[] = {{96, 1},  {120, 1.25}, {144, 1.5}, {192, 2},
                                            {110, 1}, {0, 1},      {240, 1}};
    for (const auto& [ppi, factor] : cases) EXPECT_EQ(dpiFactorFor(ppi), factor) << ppi;
}

TEST(Installation, ReadsAllThreeFiles) {
    auto state = freshState();
    ASSERT_EQ(readInstallation(kInstall + "full", *state), std::nullopt);
    EXPECT_FALSE(state->UseKrfMovies);
    EXPECT_EQ(state->WebAddress, "www.example-fasteners.example");
    EXPECT_EQ(state->VersionText, "2.1");  // past two list entries, one holding a comma
    EXPECT_EQ(state->LastUpdated, "12 March 2004");
    EXPECT_EQ(state->EnquiryMailAddress, "sales@example.com");
    EXPECT_EQ(state->UserName, "Jane Doe");
    EXPECT_EQ(state->UserPosition, "Buyer");
    EXPECT_EQ(state->UserTel, "01234 567890");
    EXPECT_EQ(state->UserFax, "01234 567891");
    EXPECT_EQ(state->UserEmail, "jane@example.com");
    EXPECT_EQ(state->UserCompany, "Bolts, Nuts & Co");
    EXPECT_EQ(state->UserAddress1, "1 High Street");
    EXPECT_EQ(state->UserAddress2, "Northtown");
    EXPECT_EQ(state->UserPostCode, "NT1 2AB");
    EXPECT_EQ(state->UserCountry, "United Kingdom");
    EXPECT_EQ(state->UserRef, "REF-77");
}

// The six fields compared through member pointers must match whichever way the files were read.
// readUserDetailsText reports no status.
TEST(Installation, TextReadersGiveWhatTheFilesGive) {
    auto fromFiles = freshState();
    ASSERT_EQ(readInstallation(kInstall + "full", *fromFiles), std::nullopt);
    auto fromText = freshState();
    const std::string full = kInstall + "full/";
    ASSERT_EQ(readKrfIniText("krf.ini", *readWholeFile(full + "krf.ini"), *fromText), std::nullopt);
    ASSERT_EQ(readEnquiryAddressText("krdet.txt", *readWholeFile(full + "resources/krdet.txt"), *fromText),
              std::nullopt);
    readUserDetailsText("Partvane.ini", *readWholeFile(full + "Partvane.ini"), *fromText);
    for (const auto field : std::initializer_list<std::string AppState::*>{
             &AppState::WebAddress, &AppState::VersionText, &AppState::LastUpdated,
             &AppState::EnquiryMailAddress, &AppState::UserName, &AppState::UserRef}) {
        EXPECT_EQ((*fromText).*field, (*fromFiles).*field);
    }

    // The third field, "three", is not a whole number, so the read faults. The fault names the
    // given path, and the WebAddress set by the earlier good read is left untouched.
    const FileStatus fault = readKrfIniText("somewhere/krf.ini", "#TRUE#,\"www.x\",three", *fromText);
    ASSERT_TRUE(fault);
    EXPECT_NE(fault->message().find("somewhere/krf.ini"), std::string::npos) << fault->message();
    EXPECT_EQ(fromText->WebAddress, fromFiles->WebAddress);
}

// Here krf.ini turns the switch on, and the absence of Partvane.ini is not a fault.
TEST(Installation, KrfSwitchWithNoListEntriesAndAnEmptyAddress) {
    auto state = freshState();
    ASSERT_EQ(readInstallation(kInstall + "krf_n0", *state), std::nullopt);
    EXPECT_TRUE(state->UseKrfMovies);
    EXPECT_EQ(state->WebAddress, "www.example.example");
    EXPECT_EQ(state->VersionText, "v3");  // the fourth field when N is 0
    EXPECT_EQ(state->LastUpdated, "Today");
    EXPECT_EQ(state->EnquiryMailAddress, "");  // a 15-character field holds only the wrapping
    // No Partvane.ini: every detail empty.
    EXPECT_EQ(state->UserName, "");
    EXPECT_EQ(state->UserRef, "");
}

// Because a comma splits one detail into two, each later detail takes the field after its own.
TEST(Installation, UnquotedCommaShiftsTheLaterUserDetails) {
    auto state = freshState();
    ASSERT_EQ(readInstallation(kInstall + "comma_split", *state), std::nullopt);
    EXPECT_EQ(state->UserCompany, "Bolts");
    EXPECT_EQ(state->UserAddress1, "Nuts Ltd");
    EXPECT_EQ(state->UserAddress2, "High Street");
    EXPECT_EQ(state->UserCountry, "NT1");
    EXPECT_EQ(state->UserRef, "");  // the thirteenth line's empty field
}

// When there are fewer lines than details, the missing ones stay empty instead of faulting.
TEST(Installation, ShortUserDetailsFillWhatIsThere) {
    auto state = freshState();
    ASSERT_EQ(readInstallation(kInstall + "short_user", *state), std::nullopt);
    EXPECT_EQ(state->UserName, "J\xC3\xBCrgen M\xC3\xBCller");  // written in Windows-1252
    EXPECT_EQ(state->UserPosition, "Eink\xC3\xA4ufer");
    EXPECT_EQ(state->UserTel, "");
    EXPECT_EQ(state->UserRef, "");
}

// Example faults: a count of 501 exceeds the limit of 500, and an address of 14 characters is
// below the 15 of wrapping. With the folder missing, krf.ini is the file reported, since it is
// read first.
TEST(Installation, RequiredFileFaultsStopTheReading) {
    struct Case {
        std::string folder;
        std::string message;  // after the folder path
    };
    const Case cases[] = {
        {"bad_count",
         "/krf.ini: field 3 (line 3): expected the number of list entries (a whole number from 0 to 500), "
         "found \"501\""},
        {"short_krf", "/krf.ini: field 7 (line 7): expected the release version, found the end of the file"},
        {"short_address",
         "/resources/krdet.txt: field 5 (line 5): expected the enquiry address wrapped in 8 + 7 characters "
         "(at least "
         "15 characters), found \"14 characters.\""},
        {"no_krdet", "/resources/krdet.txt: expected a file, found nothing at that path"},
        {"missing_folder", "/krf.ini: expected a file, found nothing at that path"},
    };
    for (const Case& c : cases) {
        auto state = freshState();
        const FileStatus error = readInstallation(kInstall + c.folder, *state);
        ASSERT_TRUE(error) << c.folder;
        EXPECT_EQ(error->message(), kInstall + c.folder + c.message);
        // After a fault the later files are never applied, so the address and user details stay
        // empty.
        EXPECT_EQ(state->EnquiryMailAddress, "") << c.folder;
        EXPECT_EQ(state->UserName, "") << c.folder;
    }
}

// A short krf.ini faults before any field is assigned, so the earlier values survive.
TEST(Installation, KrfIniLeavesTheStateAloneOnAFault) {
    auto state = freshState();
    state->VersionText = "before";
    ASSERT_TRUE(readKrfIni(kInstall + "short_krf", *state));
    EXPECT_EQ(state->VersionText, "before");
    EXPECT_EQ(state->WebAddress, "");
}

}  // namespace
}  // namespace pv
