#pragma once

// The catalogue searches without the panel: standard numbers by their digits, and free text
// scored against each record's keywords.

#include <string>
#include <string_view>
#include <vector>

#include "commands/search_index.h"
#include "startup/app_state.h"

namespace pv::commands {

inline constexpr int kMaxSearchWords = 100;
// A result list holds as many lines as ResultRecords has slots.
inline constexpr int kMaxResultLines = kMaxCatRecords + 1;

// The characters "0" to "9" of a text, in order.
std::string digitsOf(std::string_view text);

// One line of a standard search: the record and the standard number that matched.
struct StandardHit {
    int record = 0;
    int slot = 0;
};

// Every standard number (slots 1 to 10) whose digits are `wanted`, in record then slot order; a
// record is listed once per matching slot, up to kMaxResultLines lines.
std::vector<StandardHit> findStandard(const std::vector<SearchIndex::RecordDigits>& digits,
                                      const std::string& wanted);

// The words of a search text in capitals, split at every single space (so consecutive, leading
// and trailing spaces give empty words); words beyond the 100th are ignored.
std::vector<std::string> splitSearchWords(std::string_view text);

// A plural "S" at the end is dropped once; then hyphens are removed, scanning the positions of
// the shortened word once each, so of two adjacent hyphens the second stays.
std::string normaliseSearchWord(std::string word);

struct TextScores {
    std::vector<int> score;  // by record number, 0..CatCount
    bool tradeNameHit = false;
};

// Scores every record against normalised words: 3 for a word equal to a keyword, else 1 for a
// word beginning with a keyword of more than 2 characters; and 3 more, with a trade-name hit, for
// a word equal to a keyword ending in "©" without it. Keywords are slots 1 to 20.
TextScores scoreRecords(const KeywordTable& keywords, const std::vector<std::string>& words);

// The records to list, in order: those with the best score, and when that is above 3, then those
// with one, two and three less. Nothing when every score is 0.
std::vector<int> rankRecords(const std::vector<int>& score);

}  // namespace pv::commands
