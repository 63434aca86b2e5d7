#include "mainwindow/catalogue_index.h"

#include <algorithm>
#include <array>
#include <deque>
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

// Appends the pieces of field between separators to pieces (views into field) and returns how
// many there were. The reading pass splits each field once and the filling pass copies the pieces.
int splitPieces(std::string_view field, char separator, std::vector<std::string_view>& pieces) {
    for (int count = 1;; ++count) {
        const std::size_t at = field.find(separator);
        pieces.push_back(field.substr(0, at));
        if (at == std::string_view::npos) return count;
        field.remove_prefix(at + 1);
    }
}

// Where a record's pieces stand in the list of all pieces: its standard numbers, then the words
// of field 6 and field 7.
struct RecordPieces {
    std::size_t first = 0;
    int parts = 0;
    int words = 0;         // fields 6 and 7 together
    bool refused = false;  // its sheet name holds a folder: kept, but never found or opened
};

void copyPiece(std::string& slot, std::string_view piece) {
    slot.clear();  // clear and append: cheaper than assign, which allows for overlap
    slot.append(piece);
}

std::string recordField(int field, int record, int count) {
    return "field " + std::to_string(field) + " of record " + std::to_string(record) + " of " +
           std::to_string(count) + " (" + std::string(kFieldNames[static_cast<std::size_t>(field)]) + ")";
}

}  // namespace

FileStatus readCatalogueIndexText(const std::string& fileName, std::string text, Catalogue& state) {
    RecordReader reader(fileName, std::move(text));
    const Result<int> count = reader.readInt(0, kMaxCatRecords, "the number of records");
    if (!count) return count.error();

    // Pieces are views into records' strings, which a deque keeps in place as records are added.
    // Nothing is sized by the count before the records are there: a short file that claims 1000
    // records costs no more than its text.
    std::deque<RecordFields> records(1);
    std::vector<RecordPieces> split(1);
    std::vector<std::string_view> pieces;
    for (int i = 1; i <= *count; ++i) {
        RecordFields& record = records.emplace_back();
        RecordPieces& where = split.emplace_back();
        where.first = pieces.size();
        int words = 0;
        for (int f = 0; f <= kRecordFields; ++f) {
            // The field's description is only wanted in an error; making it for every field of a
            // large index would cost more than reading it.
            Result<std::string> field = reader.readString();
            if (!field) {
                FileError error = field.error();
                error.expected = recordField(f, i, *count);
                return error;
            }
            if (f == 0) continue;
            std::string& value = record[static_cast<std::size_t>(f)];
            value = std::move(*field);
            if (f == 1) where.refused = !isBareMovieName(value);
            if (f == 4) {
                where.parts = splitPieces(value, '|', pieces);
                if (where.parts > kMaxCatParts) {
                    return reader.errorAtLastField("at most " + std::to_string(kMaxCatParts) +
                                                       " standard numbers separated by \"|\" in record " +
                                                       std::to_string(i),
                                                   std::to_string(where.parts));
                }
            }
            if (f == 5) words = 1;
            if (f == 6 || f == 7) {
                const int added = splitPieces(value, ' ', pieces);
                where.words += added;
                words += added;
                if (words > kMaxCatWords) {
                    return reader.errorAtLastField(
                        "at most " + std::to_string(kMaxCatWords) +
                            " search words in fields 5 to 7 of record " + std::to_string(i),
                        std::to_string(words) + " by the end of field " + std::to_string(f));
                }
            }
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
        const RecordPieces& where = split[row];
        RecordFields& record = records[row];
        // A refused record keeps its number, so the records after it keep theirs, but gives the
        // search nothing to find: a result that cannot open would only puzzle the user.
        if (!where.refused) {
            std::size_t at = where.first;
            for (int slot = 1; slot <= where.parts; ++slot)
                copyPiece(state.CatParts[row][slot], pieces[at++]);
            state.CatWords[row][1] = record[5];
            for (int slot = 2; slot < 2 + where.words; ++slot)
                copyPiece(state.CatWords[row][slot], pieces[at++]);
        }
        for (int f = 1; f <= kRecordFields; ++f) {
            state.CatRecords[row][static_cast<std::size_t>(f)] =
                std::move(record[static_cast<std::size_t>(f)]);
        }
    }
    state.CatCount = *count;
    return std::nullopt;
}

FileStatus readCatalogueIndex(const std::string& folder, const Installation& installation,
                              Catalogue& catalogue) {
    const std::string path = folder + "/" + catalogueIndexName(installation.UseKrfMovies);
    Result<std::string> bytes = readWholeFile(path);
    if (!bytes) return bytes.error();
    return readCatalogueIndexText(path, text::decodeFileText(*bytes), catalogue);
}

}  // namespace pv
