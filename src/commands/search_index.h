#pragma once

// The catalogue's search tables prepared once, when the catalogue is read, for every search that
// follows: keywords in capitals with their scoring traits, standard numbers as their digits.

#include <array>
#include <string>
#include <vector>

#include "startup/app_state.h"

namespace pv::commands {

inline constexpr int kStandardSlots = 10;  // standard numbers a standard search reads per record
inline constexpr int kKeywordSlots = 20;   // keywords a text search reads per record

struct Keyword {
    std::string upper;
    bool prefixCounts = false;   // more than 2 characters: a word beginning with it scores
    bool tradeName = false;      // ends with "©"
    std::string tradeNameUpper;  // without the trailing mark
};

// Each keyword once, however many records list it: a search word is then scored against it once.
struct KeywordTable {
    std::vector<Keyword> distinct;           // keywords equal in capitals share one entry
    std::vector<std::vector<int>> ofRecord;  // per record, the entries of its non-empty slots 1..20
};

class SearchIndex {
  public:
    using RecordDigits = std::array<std::string, kStandardSlots>;  // slot j at index j - 1

    explicit SearchIndex(const Catalogue& catalogue);

    // Index 0 of the per-record tables is unused; records 1 to CatCount.
    const KeywordTable& keywords() const { return keywords_; }
    const std::vector<RecordDigits>& standardDigits() const { return digits_; }

  private:
    KeywordTable keywords_;
    std::vector<RecordDigits> digits_;
};

}  // namespace pv::commands
