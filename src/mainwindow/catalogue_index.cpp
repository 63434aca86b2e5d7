#include "mainwindow/catalogue_index.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "mainwindow/movie_files.h"
#include "platform/record_reader.h"
#include "platform/text.h"

namespace pv {

namespace {

constexpr int kRecordFields = 7;

using RecordFields = std::array<std::string, kRecordFields + 1>;  // 1..7

constexpr std::array<std::string_view, kRecordFields + 1> kFieldNames = {
    "the leading field",    "the sheet movie name",  "the toolbar frame", "the bottom-bar frame",
    "the standard numbers", "the product reference", "the keywords",      "the description words"};

int piecesOf(std::string_view field, char separator) {
    return 1 + static_cast<int>(std::count(field.begin(), field.end(), separator));
}

// Puts the pieces of field between separators into row[first], row[first + 1], ...; the caller
// has checked that they fit.
template <std::size_t N>
void splitInto(std::string_view field, char separator, std::array<std::string, N>& row, int first) {
    std::size_t slot = static_cast<std::size_t>(first);
    for (;;) {
        const std::size_t at = field.find(separator);
        row[slot].assign(field.substr(0, at));
        if (at == std::string_view::npos) return;
        field.remove_prefix(at + 1);
        ++slot;
    }
}

std::string recordField(int field, int record, int count) {
    return "field " + std::to_string(field) + " of record " + std::to_string(record) + " of " +
           std::to_string(count) + " (" + std::string(kFieldNames[static_cast<std::size_t>(field)]) + ")";
}

}  // namespace

FileStatus readCatalogueIndexText(const std::string& fileName, std::string text, AppState& state) {
    RecordReader reader(fileName, std::move(text));
    const Result<int> count = reader.readInt(0, kMaxCatRecords, "the number of records");
    if (!count) return count.error();

    std::vector<RecordFields> records(static_cast<std::size_t>(*count) + 1);
    for (int i = 1; i <= *count; ++i) {
        RecordFields& record = records[static_cast<std::size_t>(i)];
        int words = 0;
        for (int f = 0; f <= kRecordFields; ++f) {
            Result<std::string> field = reader.readString(recordField(f, i, *count));
            if (!field) return field.error();
            if (f == 4 && piecesOf(*field, '|') > kMaxCatParts) {
                return reader.errorAtLastField("at most " + std::to_string(kMaxCatParts) +
                                                   " standard numbers separated by \"|\" in record " +
                                                   std::to_string(i),
                                               std::to_string(piecesOf(*field, '|')));
            }
            if (f == 5) words = 1;
            if (f == 6 || f == 7) {
                words += piecesOf(*field, ' ');
                if (words > kMaxCatWords) {
                    return reader.errorAtLastField(
                        "at most " + std::to_string(kMaxCatWords) +
                            " search words in fields 5 to 7 of record " + std::to_string(i),
                        std::to_string(words) + " by the end of field " + std::to_string(f));
                }
            }
            if (f > 0) record[static_cast<std::size_t>(f)] = std::move(*field);
        }
    }

    // Everything fits: clear what an earlier index left, then fill the tables.
    const int rowsToClear = std::clamp(std::max(state.CatCount, *count), 0, kMaxCatRecords);
    for (int i = 1; i <= rowsToClear; ++i) {
        const auto row = static_cast<std::size_t>(i);
        for (std::string& s : state.CatRecords[row]) s.clear();
        for (std::string& s : state.CatParts[row]) s.clear();
        for (std::string& s : state.CatWords[row]) s.clear();
    }
    for (int i = 1; i <= *count; ++i) {
        const auto row = static_cast<std::size_t>(i);
        RecordFields& record = records[row];
        splitInto(record[4], '|', state.CatParts[row], 1);
        state.CatWords[row][1] = record[5];
        splitInto(record[6], ' ', state.CatWords[row], 2);
        splitInto(record[7], ' ', state.CatWords[row], 2 + piecesOf(record[6], ' '));
        for (int f = 1; f <= kRecordFields; ++f) {
            state.CatRecords[row][static_cast<std::size_t>(f)] =
                std::move(record[static_cast<std::size_t>(f)]);
        }
    }
    state.CatCount = *count;
    return std::nullopt;
}

FileStatus readCatalogueIndex(const std::string& folder, AppState& state) {
    const std::string path = folder + "/" + catalogueIndexName(state.UseKrfMovies);
    Result<std::string> bytes = readWholeFile(path);
    if (!bytes) return bytes.error();
    return readCatalogueIndexText(path, text::decodeFileText(*bytes), state);
}

}  // namespace pv
