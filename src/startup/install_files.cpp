#include "startup/install_files.h"

#include <array>

#include "platform/record_reader.h"
#include "platform/text.h"

namespace pv {

namespace {

constexpr int kMaxListEntries = 500;
// The enquiry address sits between a fixed prefix and suffix that the program does not check.
constexpr std::size_t kAddressPrefix = 8;
constexpr std::size_t kAddressSuffix = 7;
constexpr int kUserDetailFields = 14;

}  // namespace

std::string appDirFrom(std::string folder) {
    if (!folder.empty() && folder.back() == '/') folder.pop_back();
    return folder;
}

double dpiFactorFor(int pixelsPerInch) {
    switch (pixelsPerInch) {
        case 120:
            return 1.25;
        case 144:
            return 1.5;
        case 192:
            return 2;
        default:
            return 1;
    }
}

namespace {

FileStatus readKrfIniFrom(RecordReader& reader, Installation& state) {
    const Result<bool> useKrf = reader.readBool("the movie form switch");
    if (!useKrf) return useKrf.error();
    Result<std::string> webAddress = reader.readString("the web address");
    if (!webAddress) return webAddress.error();
    const Result<int> entries = reader.readInt(0, kMaxListEntries, "the number of list entries");
    if (!entries) return entries.error();
    for (int i = 1; i <= *entries; ++i) {
        const auto entry =
            reader.readString("list entry " + std::to_string(i) + " of " + std::to_string(*entries));
        if (!entry) return entry.error();
    }
    Result<std::string> version = reader.readString("the release version");
    if (!version) return version.error();
    Result<std::string> lastUpdated = reader.readString("the last-updated text");
    if (!lastUpdated) return lastUpdated.error();

    state.UseKrfMovies = *useKrf;
    state.WebAddress = std::move(*webAddress);
    state.VersionText = std::move(*version);
    state.LastUpdated = std::move(*lastUpdated);
    return std::nullopt;
}

FileStatus readEnquiryAddressFrom(RecordReader& reader, Installation& state) {
    for (int i = 1; i <= 4; ++i) {
        const auto skipped = reader.readString("a text (the file holds five fields)");
        if (!skipped) return skipped.error();
    }
    const Result<std::string> wrapped = reader.readString("the wrapped enquiry address");
    if (!wrapped) return wrapped.error();

    const std::size_t length = text::length(*wrapped);
    if (length < kAddressPrefix + kAddressSuffix) {
        return reader.errorAtLastField(
            "the enquiry address wrapped in 8 + 7 characters (at least 15 characters)",
            describeFound(*wrapped));
    }
    state.EnquiryMailAddress = text::mid(*wrapped, kAddressPrefix, length - kAddressPrefix - kAddressSuffix);
    return std::nullopt;
}

void readUserDetailsFrom(RecordReader& reader, UserDetails& state) {
    std::string ignored;
    const std::array<std::string*, kUserDetailFields> targets = {&state.UserName,
                                                                 &state.UserPosition,
                                                                 &state.UserTel,
                                                                 &state.UserFax,
                                                                 &state.UserEmail,
                                                                 &state.UserCompany,
                                                                 &state.UserAddress1,
                                                                 &state.UserAddress2,
                                                                 &state.UserPostCode,
                                                                 &state.UserCountry,
                                                                 &ignored,
                                                                 &ignored,
                                                                 &ignored,
                                                                 &state.UserRef};
    for (std::string* target : targets) {
        Result<std::string> field = reader.readString();
        if (!field) return;  // a short file fills only the fields it holds
        *target = std::move(*field);
    }
}

}  // namespace

FileStatus readKrfIni(const std::string& appDir, Installation& state) {
    auto reader = RecordReader::open(appDir + "/krf.ini");
    if (!reader) return reader.error();
    return readKrfIniFrom(*reader, state);
}

FileStatus readEnquiryAddress(const std::string& appDir, Installation& state) {
    auto reader = RecordReader::open(appDir + "/resources/krdet.txt");
    if (!reader) return reader.error();
    return readEnquiryAddressFrom(*reader, state);
}

void readUserDetails(const std::string& appDir, UserDetails& state) {
    auto reader = RecordReader::open(appDir + "/Partvane.ini");
    if (reader) readUserDetailsFrom(*reader, state);
}

FileStatus readKrfIniText(const std::string& fileName, std::string text, Installation& state) {
    RecordReader reader(fileName, std::move(text));
    return readKrfIniFrom(reader, state);
}

FileStatus readEnquiryAddressText(const std::string& fileName, std::string text, Installation& state) {
    RecordReader reader(fileName, std::move(text));
    return readEnquiryAddressFrom(reader, state);
}

void readUserDetailsText(const std::string& fileName, std::string text, UserDetails& state) {
    RecordReader reader(fileName, std::move(text));
    readUserDetailsFrom(reader, state);
}

FileStatus readInstallation(const std::string& appDir, AppState& state) {
    if (FileStatus error = readKrfIni(appDir, state)) return error;
    if (FileStatus error = readEnquiryAddress(appDir, state)) return error;
    readUserDetails(appDir, state);
    return std::nullopt;
}

}  // namespace pv
