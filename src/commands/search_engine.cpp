/*
 * Search functions that work on prepared index tables and touch no controls. findStandard compares
 * each record's stored digit strings with the digits wanted. A text search goes through
 * splitSearchWords, then normaliseSearchWord on each word, then scoreRecords. rankRecords turns
 * the resulting per-record scores into the order of the list. All three record scans start at
 * record 1 and skip index 0.
 */
#include "commands/search_engine.h"

#include <algorithm>
#include <map>

#include "platform/text.h"

namespace pv::commands {

std::string digitsOf(std::string_view text) {
    std::string digits;
    for (char c : text) {
        if (c >= '0' && c <= '9') digits += c;
    }
    return digits;
}

std::vector<StandardHit> findStandard(const std::vector<SearchIndex::RecordDigits>& digits,
                                      const std::string& wanted) {
    std::vector<StandardHit> hits;
    // Index 0 of the table holds no record, so the scan begins at 1.
    for (std::size_t record = 1; record < digits.size(); ++record) {
        for (int slot = 1; slot <= kStandardSlots; ++slot) {
            if (digits[record][slot - 1] != wanted) continue;
            // The cap is tested before each push, so at most kMaxResultLines hits come back. The
            // scan ends at the first match beyond that.
            if (static_cast<int>(hits.size()) == kMaxResultLines) return hits;
            hits.push_back({static_cast<int>(record), slot});
        }
    }
    return hits;
}

std::vector<std::string> splitSearchWords(std::string_view searchText) {
    // Starting with one empty word means an empty text gives one empty word. Each space opens the
    // next word: "a  b" gives "A", "", "B". A space met with 100 words already present ends the
    // scan, dropping the rest of the text.
    std::vector<std::string> words(1);
    // Working on code points keeps a multi-byte character whole when it is appended back to a
    // word.
    const std::u32string characters = text::toUtf32(searchText);
    for (char32_t c : characters) {
        if (c == U' ') {
            if (static_cast<int>(words.size()) == kMaxSearchWords) break;
            words.emplace_back();
        } else {
            words.back() += text::fromCodePoint(c);
        }
    }
    for (std::string& word : words) word = text::upper(word);
    return words;
}

std::string normaliseSearchWord(std::string word) {
    // Only one trailing S goes: "BOLTS" becomes "BOLT" and "SS" becomes "S".
    if (!word.empty() && word.back() == 'S') word.pop_back();
    // The bound is fixed before any erase. An erase shifts the next character into the position
    // just examined, which the loop then passes: "A--B" gives "A-B".
    const std::size_t examined = word.size();
    for (std::size_t position = 0; position < examined; ++position) {
        if (position < word.size() && word[position] == '-') word.erase(position, 1);
    }
    return word;
}

TextScores scoreRecords(const KeywordTable& keywords, const std::vector<std::string>& words) {
    // A word that comes twice scores twice; each keyword is scored once and summed per record.
    std::map<std::string, int> counted;
    for (const std::string& word : words) ++counted[word];
    const std::vector<std::pair<std::string, int>> timesUsed(counted.begin(), counted.end());

    TextScores result;
    std::vector<int> keywordScore(keywords.distinct.size(), 0);
    for (std::size_t entry = 0; entry < keywords.distinct.size(); ++entry) {
        const Keyword& k = keywords.distinct[entry];
        int score = 0;
        for (const auto& [word, times] : timesUsed) {
            // An exact match and a prefix match exclude each other. A three-letter keyword "BOL"
            // gives "BOLT" 1 point, and the empty word never matches.
            if (!word.empty() && word == k.upper) {
                score += 3 * times;
            } else if (k.prefixCounts && word.starts_with(k.upper)) {
                score += times;
            }
            // This test is separate from the exact and prefix tests, so it adds to them. Keyword
            // "ACME©" gives word "ACME" 3 points and sets the hit.
            if (k.tradeName && word == k.tradeNameUpper) {
                score += 3 * times;
                result.tradeNameHit = true;
            }
        }
        keywordScore[entry] = score;
    }
    result.score.assign(keywords.ofRecord.size(), 0);
    for (std::size_t record = 1; record < keywords.ofRecord.size(); ++record) {
        // A record listing the same keyword in two slots holds its entry twice and so gains its
        // score twice.
        for (int entry : keywords.ofRecord[record]) result.score[record] += keywordScore[entry];
    }
    return result;
}

std::vector<int> rankRecords(const std::vector<int>& score) {
    std::vector<int> listed;
    // A table with no record past index 0 gives a best of 0 and so an empty list.
    const int best = score.size() > 1 ? *std::max_element(score.begin() + 1, score.end()) : 0;
    if (best <= 0) return listed;
    // A best of 5 lists scores 5, 4, 3 and 2 in that order, each group in record order. A best of
    // 3 lists only the records scoring 3.
    const int groups = best > 3 ? 4 : 1;
    for (int group = 0; group < groups; ++group) {
        for (std::size_t record = 1; record < score.size(); ++record) {
            if (score[record] == best - group) listed.push_back(static_cast<int>(record));
        }
    }
    return listed;
}

}  // namespace pv::commands
