/*
 * Builds the search tables in one pass over records 1 to the clamped record count. Each non-empty
 * keyword slot is prepared once per distinct capitalised form and referenced from its record by
 * entry number. Each standard-number slot is reduced to its digits.
 */
#include "commands/search_index.h"

#include <algorithm>
#include <unordered_map>

#include "commands/search_engine.h"
#include "platform/text.h"

namespace pv::commands {

namespace {

constexpr std::string_view kTradeMark = "\u00A9";

int recordCount(const Catalogue& state) {
    // A negative or oversized CatCount is clamped, so the tables cover 0 to kMaxCatRecords
    // records.
    return std::clamp(state.CatCount, 0, kMaxCatRecords);
}

Keyword prepare(const std::string& word) {
    Keyword k;
    k.upper = text::upper(word);
    // The length is counted by text::length on the word as written.
    k.prefixCounts = text::length(word) > 2;
    k.tradeName = text::endsWith(k.upper, kTradeMark);
    // The mark's byte length is cut from the end of the capitalised form.
    if (k.tradeName) k.tradeNameUpper = k.upper.substr(0, k.upper.size() - kTradeMark.size());
    return k;
}

}  // namespace

SearchIndex::SearchIndex(const Catalogue& state) {
    const int count = recordCount(state);
    keywords_.ofRecord.assign(static_cast<std::size_t>(count) + 1, {});
    digits_.assign(static_cast<std::size_t>(count) + 1, {});
    std::unordered_map<std::string, int> entryOf;
    for (int record = 1; record <= count; ++record) {
        for (int slot = 1; slot <= kKeywordSlots; ++slot) {
            const std::string& word = state.CatWords[record][slot];
            if (word.empty()) continue;  // an empty keyword never scores
            Keyword k = prepare(word);
            // try_emplace keeps the entry number first given to a capitalised form. A later equal
            // keyword only adds a reference to that entry.
            const auto [it, added] =
                entryOf.try_emplace(k.upper, static_cast<int>(keywords_.distinct.size()));
            if (added) keywords_.distinct.push_back(std::move(k));
            keywords_.ofRecord[record].push_back(it->second);
        }
        for (int slot = 1; slot <= kStandardSlots; ++slot) {
            digits_[record][slot - 1] = digitsOf(state.CatParts[record][slot]);
        }
    }
}

}  // namespace pv::commands
