#include "commands/search_engine.h"

#include <algorithm>

#include "platform/text.h"

namespace pv::commands {

namespace {

constexpr std::string_view kTradeMark = "\u00A9";

// A keyword prepared once per search, so the scoring loop only compares bytes.
struct Keyword {
    std::string upper;
    bool prefixCounts = false;  // more than 2 characters: a word beginning with it scores
    bool tradeName = false;
    std::string tradeNameUpper;  // without the trailing mark
};

std::vector<std::vector<Keyword>> prepareKeywords(const AppState& state) {
    const int records = std::min(state.CatCount, kMaxCatRecords);
    std::vector<std::vector<Keyword>> keywords(static_cast<std::size_t>(std::max(records, 0)) + 1);
    for (int record = 1; record <= records; ++record) {
        for (int slot = 1; slot <= kKeywordSlots; ++slot) {
            const std::string& word = state.CatWords[record][slot];
            if (word.empty()) continue;  // an empty keyword never scores
            Keyword k;
            k.upper = text::upper(word);
            k.prefixCounts = text::length(word) > 2;
            k.tradeName = text::endsWith(k.upper, kTradeMark);
            if (k.tradeName) k.tradeNameUpper = k.upper.substr(0, k.upper.size() - kTradeMark.size());
            keywords[static_cast<std::size_t>(record)].push_back(std::move(k));
        }
    }
    return keywords;
}

}  // namespace

std::string digitsOf(std::string_view text) {
    std::string digits;
    for (char c : text) {
        if (c >= '0' && c <= '9') digits += c;
    }
    return digits;
}

std::vector<StandardHit> findStandard(const AppState& state, const std::string& digits) {
    std::vector<StandardHit> hits;
    const int records = std::min(state.CatCount, kMaxCatRecords);
    for (int record = 1; record <= records; ++record) {
        for (int slot = 1; slot <= kStandardSlots; ++slot) {
            if (digitsOf(state.CatParts[record][slot]) != digits) continue;
            if (static_cast<int>(hits.size()) == kMaxResultLines) return hits;
            hits.push_back({record, slot});
        }
    }
    return hits;
}

std::vector<std::string> splitSearchWords(std::string_view searchText) {
    std::vector<std::string> words(1);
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
    if (!word.empty() && word.back() == 'S') word.pop_back();
    const std::size_t examined = word.size();
    for (std::size_t position = 0; position < examined; ++position) {
        if (position < word.size() && word[position] == '-') word.erase(position, 1);
    }
    return word;
}

TextScores scoreRecords(const AppState& state, const std::vector<std::string>& words) {
    const std::vector<std::vector<Keyword>> keywords = prepareKeywords(state);
    TextScores result;
    result.score.assign(keywords.size(), 0);
    for (std::size_t record = 1; record < keywords.size(); ++record) {
        int score = 0;
        for (const std::string& word : words) {
            for (const Keyword& k : keywords[record]) {
                if (!word.empty() && word == k.upper) {
                    score += 3;
                } else if (k.prefixCounts && word.starts_with(k.upper)) {
                    score += 1;
                }
                if (k.tradeName && word == k.tradeNameUpper) {
                    score += 3;
                    result.tradeNameHit = true;
                }
            }
        }
        result.score[record] = score;
    }
    return result;
}

std::vector<int> rankRecords(const std::vector<int>& score) {
    std::vector<int> listed;
    const int best = score.size() > 1 ? *std::max_element(score.begin() + 1, score.end()) : 0;
    if (best <= 0) return listed;
    const int groups = best > 3 ? 4 : 1;
    for (int group = 0; group < groups; ++group) {
        for (std::size_t record = 1; record < score.size(); ++record) {
            if (score[record] == best - group) listed.push_back(static_cast<int>(record));
        }
    }
    return listed;
}

}  // namespace pv::commands
