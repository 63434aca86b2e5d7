/*
 * Checks a catalogue installation folder by running the program's own readers over it, then
 * re-reading the same files to catch what reads without error but still misbehaves. A Checker owns
 * an AppState that those readers fill, so the order in run matters. krf.ini sets the movie form
 * that the index name and the sheet paths depend on, and the index fills the records that the
 * movie check walks. Every problem becomes a Finding in one CheckReport, and notChecked says why
 * the index and movies were skipped. checkInstallation builds a fresh Checker for each call.
 */
#include "check/installation_check.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string_view>

#include "check/swf_inspection.h"
#include "commands/arguments.h"
#include "mainwindow/catalogue_index.h"
#include "mainwindow/movie_files.h"
#include "platform/record_reader.h"
#include "platform/text.h"
#include "startup/install_files.h"

namespace pv::check {

namespace {

// Upper bound handed to readInt for krf.ini's list length; a count outside 0..500 fails to read,
// so the loop in checkSettings then reads no list entries.
constexpr int kKrfListMax = 500;
constexpr int kUserDetailFields = 14;
// So each index record spans eight fields: the skipped one plus these seven.
constexpr int kIndexRecordFields = 7;  // after the unused leading field

// Labels handed to readString, one per Partvane.ini field in file order, so a failed read names
// the detail it stopped at. The three read-past entries are still read so that the reference lands
// on the fourteenth field.
constexpr std::array<std::string_view, kUserDetailFields> kUserDetailNames = {"the name",
                                                                              "the position",
                                                                              "the telephone number",
                                                                              "the fax number",
                                                                              "the e-mail address",
                                                                              "the company",
                                                                              "the first address line",
                                                                              "the second address line",
                                                                              "the post or zip code",
                                                                              "the country",
                                                                              "a text (read past)",
                                                                              "a text (read past)",
                                                                              "a text (read past)",
                                                                              "the user's reference"};

// Separators plus one: "a|b|c" gives 3, and an empty field still gives 1.
int countPieces(std::string_view field, char separator) {
    return 1 + static_cast<int>(std::count(field.begin(), field.end(), separator));
}

class Checker {
  public:
    // The state's AppDir mirrors appDir_ before any reader fills the rest of the state.
    explicit Checker(std::string appDir) : appDir_(std::move(appDir)) { state_->AppDir = appDir_; }

    CheckReport run(const std::string& folder);

  private:
    // A FileError keeps the reader's field position through Finding::from; the second overload is
    // for problems that have no field, such as a missing file.
    void add(const FileError& error) { report_.findings.push_back(Finding::from(error)); }
    void add(std::string file, std::string problem) {
        report_.findings.push_back(Finding{std::move(file), std::move(problem)});
    }

    void checkSettings();
    void checkEnquiryAddress();
    void checkUserDetails();
    void checkIndex();
    void checkIndexContent(const std::string& path);
    void checkMovies();
    void checkMovie(const std::string& path, const std::string& usedBy);
    void checkPresent(const std::string& path);
    // Non-blank fields after the last one the program reads: they point to a miscount before.
    void checkNothingAfter(RecordReader& reader, const std::string& expected);

    std::string appDir_;
    // Filled step by step: the krf.ini switch and the enquiry address first, then the index
    // records that checkMovies walks.
    std::unique_ptr<AppState> state_ = std::make_unique<AppState>();
    CheckReport report_;
};

CheckReport Checker::run(const std::string& folder) {
    std::error_code error;
    // The error_code form does not throw. A missing path gives a status that neither is a
    // directory nor exists, which selects "nothing at that path".
    const auto status = std::filesystem::status(folder, error);
    if (!std::filesystem::is_directory(status)) {
        add(folder, std::string("expected an installation folder (holding krf.ini), found ") +
                        (std::filesystem::exists(status) ? "a file" : "nothing at that path"));
        report_.notChecked = "nothing else was checked";
        return std::move(report_);
    }
    checkSettings();
    checkEnquiryAddress();
    checkUserDetails();
    // When krf.ini's form switch cannot be read, UseKrfMovies is unknown, and both the index name
    // and the sheet paths depend on it.
    if (report_.notChecked.empty()) {
        checkIndex();
        checkMovies();
    }
    // These two are checked whatever stopped earlier, since neither depends on the settings.
    checkPresent(appDir_ + "/resources/krenq.xls");
    checkPresent(appDir_ + "/partvane.hlp");
    return std::move(report_);
}

void Checker::checkSettings() {
    // The program's own reader goes first. If it fails, its error is reported and only the first
    // field is retried on its own.
    if (FileStatus error = readKrfIni(appDir_, *state_)) {
        add(*error);
        // The movies can still be checked when the form switch itself reads.
        auto reader = RecordReader::open(appDir_ + "/krf.ini");
        // A failed open passes its error on, so the same else branch covers a missing file and an
        // unreadable first field.
        const Result<bool> useKrf = reader ? reader->readBool() : Result<bool>(reader.error());
        if (useKrf) {
            state_->UseKrfMovies = *useKrf;
        } else {
            report_.notChecked =
                "the index and movies were not checked: the movie form switch in krf.ini cannot be read";
        }
        return;
    }
    // On success the file is read again to find text past the last field the program uses: the
    // bool, a string, the list length, the entries, then two more fields.
    auto reader = RecordReader::open(appDir_ + "/krf.ini");
    if (!reader) return;
    reader->readBool();
    reader->readString();
    const Result<int> entries = reader->readInt(0, kKrfListMax);
    // Example: a list length of 3 reads 5 strings.
    for (int i = 0; entries && i < *entries + 2; ++i) reader->readString();
    checkNothingAfter(*reader,
                      "the end of the file after the last-updated text (is the list length in field 3 "
                      "right? the version is read from the field after the list)");
}

void Checker::checkEnquiryAddress() {
    // Once the address reads, the only further test is for an '@'.
    if (FileStatus error = readEnquiryAddress(appDir_, *state_)) {
        add(*error);
        return;
    }
    const std::string& address = state_->EnquiryMailAddress;
    if (address.find('@') != std::string::npos) return;
    auto reader = RecordReader::open(appDir_ + "/resources/krdet.txt");
    if (!reader) return;
    // After five reads the fifth field is the last one read, and that field is the one the finding
    // names.
    for (int i = 0; i < 5; ++i) reader->readString();
    const std::string expected =
        "an e-mail address between the 8-character prefix and the 7-character suffix (enquiries are "
        "mailed to it)";
    add(reader->errorAtLastField(expected,
                                 address.empty() ? "nothing between them" : describeFound(address)));
}

void Checker::checkUserDetails() {
    const std::string path = appDir_ + "/Partvane.ini";
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return;  // optional: the details start empty
    auto reader = RecordReader::open(path);
    if (!reader) {
        add(reader.error());
        return;
    }
    // Stops at the first field that fails to read, so later details are not reported separately.
    for (const std::string_view name : kUserDetailNames) {
        const Result<std::string> field = reader->readString(name);
        if (!field) {
            FileError shortFile = field.error();
            shortFile.found += " (the details from here on stay empty)";
            add(shortFile);
            return;
        }
    }
    checkNothingAfter(*reader,
                      "14 fields (a detail holding a comma must be in double quotes, or every later detail "
                      "shifts by one)");
}

// Blank fields pass, so trailing empty lines are accepted. The first non-blank field is reported
// once, and a read error ends the scan without a finding.
void Checker::checkNothingAfter(RecordReader& reader, const std::string& expected) {
    while (!reader.atEnd()) {
        const Result<std::string> field = reader.readString();
        if (!field) return;
        if (!field->empty()) {
            add(reader.errorAtLastField(expected, describeFound(*field)));
            return;
        }
    }
}

void Checker::checkIndex() {
    // Built before reading because the index's name depends on UseKrfMovies, which checkSettings
    // sets.
    const std::string path = appDir_ + "/" + catalogueIndexName(state_->UseKrfMovies);
    // If the program's reader refuses the index, that error is the only finding and no second pass
    // runs.
    if (FileStatus error = readCatalogueIndex(appDir_, *state_, *state_)) {
        add(*error);
        return;
    }
    checkIndexContent(path);
}

// A second pass over an index the program has read: what reads without an error but still goes
// wrong, and the limits coming close.
void Checker::checkIndexContent(const std::string& path) {
    // The raw file is decoded again here, separately from the parse that filled the state.
    Result<std::string> bytes = readWholeFile(path);
    if (!bytes) return;
    RecordReader reader(path, text::decodeFileText(*bytes));
    // readInt already refuses counts above kMaxCatRecords, so only counts from 901 up to that
    // limit get this warning.
    const Result<int> count = reader.readInt(0, kMaxCatRecords);
    if (!count) return;
    if (*count > kRecordsWarning) {
        add(reader.errorAtLastField("at most " + std::to_string(kRecordsWarning) +
                                        " records, to stay clear of the program's limit of " +
                                        std::to_string(kMaxCatRecords),
                                    std::to_string(*count)));
    }
    for (int record = 1; record <= *count; ++record) {
        const std::string ofRecord = " of record " + std::to_string(record);
        reader.readString();  // the unused leading field
        // Field 5 adds one word as a whole, and fields 6 and 7 add one per space-separated piece.
        // Example: "steel pipe" and "flange" give 1 + 2 + 1 = 4.
        int words = 1;        // field 5, whole
        for (int f = 1; f <= kIndexRecordFields; ++f) {
            const Result<std::string> field = reader.readString();
            if (!field) return;
            const std::string& value = *field;
            // f counts the fields after the leading one: 1 is the sheet name, 2 and 3 are frames,
            // 4 holds the '|'-separated standard numbers.
            if (f == 1 && value.empty()) {
                add(reader.errorAtLastField("the name of the sheet movie" + ofRecord, "an empty field"));
            } else if (f == 1 && !isBareMovieName(value)) {
                add(reader.errorAtLastField("the name of the sheet movie" + ofRecord +
                                                " without a folder (no \"/\" or \"\\\" and no control "
                                                "character; this record's page does not open)",
                                            describeFound(value)));
            } else if ((f == 2 || f == 3) && !commands::parseWholeNumber(value)) {
                add(reader.errorAtLastField(std::string("a whole number for the ") +
                                                (f == 2 ? "toolbar" : "bottom-bar") + " frame" + ofRecord +
                                                " (anything else shows frame 1)",
                                            describeFound(value)));
            } else if (f == 4 && countPieces(value, '|') > kPiecesWarning) {
                add(reader.errorAtLastField(
                    "at most " + std::to_string(kPiecesWarning) + " standard numbers" + ofRecord +
                        ", to stay clear of the program's limit of " + std::to_string(kMaxCatParts),
                    std::to_string(countPieces(value, '|'))));
            } else if (f == 6 || f == 7) {
                words += countPieces(value, ' ');
                // The total is compared only once field 7 is added, so it is reported at most once
                // per record.
                if (f == 7 && words > kPiecesWarning) {
                    add(reader.errorAtLastField("at most " + std::to_string(kPiecesWarning) +
                                                    " search words in fields 5 to 7" + ofRecord +
                                                    ", to stay clear of the program's limit of " +
                                                    std::to_string(kMaxCatWords),
                                                std::to_string(words)));
                }
            }
        }
    }
    // Past the last counted record, any non-blank field means there are records the count leaves
    // out.
    checkNothingAfter(reader,
                      "the end of the file after the " + std::to_string(*count) +
                          " records its first field announces (records past the count are never shown)");
}

void Checker::checkMovies() {
    // The fixed movies come first with no record note, then each sheet the index names.
    for (const std::string& name : fixedMovieNames()) checkMovie(resourceMoviePath(*state_, name), "");

    // A sheet shared by several records is checked once, naming them all.
    std::map<std::string, std::vector<int>> sheets;
    // order keeps the first-seen record order; iterating the map instead would sort by path.
    std::vector<std::string> order;
    for (int record = 1; record <= state_->CatCount; ++record) {
        const std::optional<std::string> sheet = sheetPathOfRecord(*state_, *state_, record);
        // An empty name or a refused one: the index check names it.
        if (state_->CatRecords[record][1].empty() || !sheet) continue;
        const std::string& path = *sheet;
        auto& records = sheets[path];
        if (records.empty()) order.push_back(path);
        records.push_back(record);
    }
    for (const std::string& path : order) {
        const std::vector<int>& records = sheets[path];
        // Example: records 2 and 5 sharing a sheet give "the sheet of records 2, 5".
        std::string usedBy = records.size() == 1 ? "the sheet of record " : "the sheet of records ";
        for (std::size_t i = 0; i < records.size(); ++i) {
            usedBy += (i ? ", " : "") + std::to_string(records[i]);
        }
        checkMovie(path, usedBy);
    }
}

void Checker::checkMovie(const std::string& path, const std::string& usedBy) {
    // Counted before reading, so an unreadable file still counts as checked.
    ++report_.moviesChecked;
    const std::string note = usedBy.empty() ? "" : " (" + usedBy + ")";
    Result<std::string> bytes = readWholeFile(path);
    if (!bytes) {
        Finding finding = Finding::from(bytes.error());
        finding.problem += note;
        report_.findings.push_back(std::move(finding));
        return;
    }
    // Each inspection problem becomes its own finding against the path.
    for (const std::string& problem : inspectSwf(*bytes).problems) add(path, problem + note);
}

void Checker::checkPresent(const std::string& path) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    // Any status other than a regular file or a folder, such as a socket, also reports "nothing at
    // that path".
    if (std::filesystem::is_regular_file(status)) return;
    add(path, std::string("expected a file, found ") +
                  (std::filesystem::is_directory(status) ? "a folder" : "nothing at that path"));
}

}  // namespace

Finding Finding::from(const FileError& error) {
    // With the file cleared, message() gives only the position and the text. substr(2) drops the
    // leading ": ", and the file goes into its own member.
    FileError withoutFile = error;
    withoutFile.file.clear();
    std::string problem = withoutFile.message();  // ": field 3 (line 3): expected ..."
    return Finding{error.file, problem.substr(2)};
}

const std::vector<std::string>& fixedMovieNames() {
    // Built once on first call: 1 + 15 + 12 = 28 names, with pbox numbered 1 to 15.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list = {"history"};
        for (int i = 1; i <= 15; ++i) list.push_back("pbox" + std::to_string(i));
        for (const char* name : {"back", "search", "enquiry", "feedback", "preexcel", "add", "trade",
                                 "buttons", "welcome", "intro", "faxenqtest", "feedprint"}) {
            list.emplace_back(name);
        }
        return list;
    }();
    return names;
}

CheckReport checkInstallation(const std::string& folder) {
    // A new Checker each call, so no state or findings carry over between folders.
    return Checker(appDirFrom(folder)).run(folder);
}

}  // namespace pv::check
