// The searches over the limit catalogue, through the search movie's words on a started program,
// result list included; beside each, the least work of its kind: one pass over the table it reads.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "commands/search_engine.h"
#include "limit_install.h"

namespace pv::bench {
namespace {

// Words from the catalogue's own vocabulary, common ones first; the 100-word text repeats them.
const std::vector<std::string> kSearchWords = {
    "BOLTS",    "HEX",    "HEAD",     "ZINC",       "STEEL",    "NUTSERTS", "WASHER", "STAINLESS",   "SOCKET",
    "CAP",      "T-BOLT", "RIVETS",   "NYLON",      "INSERT",   "FLANGE",   "SCREWS", "COUNTERSUNK", "GRADE",
    "METRIC",   "THREAD", "KORRGRIP", "GALVANISED", "TITANIUM", "TORX",     "M8",     "M12",         "UNC12",
    "CONCRETE", "ANCHOR", "STUD",     "ROD",        "PIN",      "CLIP",     "BRASS",  "SPRING",
};

std::string searchText(int words) {
    std::string text;
    for (int i = 0; i < words; ++i) {
        if (i > 0) text += ' ';
        text += kSearchWords[static_cast<std::size_t>(i) % kSearchWords.size()];
    }
    return text;
}

// "osm_text" from the search movie: the whole search, home page and result list included.
void TextSearch(benchmark::State& bm) {
    auto program = startedProgram();
    program->fs("flashy", "osm_search");
    program->form().TextInputBox.setText(searchText(static_cast<int>(bm.range(0))));
    for (auto _ : bm) {
        program->fs("flashy2", "osm_text");
        program->log().clear();
    }
    bm.counters["lines"] = program->form().List1.listCount();
}
BENCHMARK(TextSearch)->Arg(1)->Arg(5)->Arg(100)->Unit(benchmark::kMillisecond);

// The floor, the same for any number of words: one pass over the keywords that the search
// reads, each compared with one word. However the search is arranged, it must look at every
// record's keywords to score it.
void TextSearch_Floor(benchmark::State& bm) {
    auto program = startedProgram();
    const AppState& s = program->state();
    const std::string word = "BOLT";
    for (auto _ : bm) {
        int equal = 0;
        for (int record = 1; record <= s.CatCount; ++record) {
            for (int slot = 1; slot <= commands::kKeywordSlots; ++slot) {
                equal += word == s.CatWords[record][slot] ? 1 : 0;
            }
        }
        benchmark::DoNotOptimize(equal);
    }
}
BENCHMARK(TextSearch_Floor)->Unit(benchmark::kMillisecond);

// "osm_standard" for a number that many records list.
void StandardSearch(benchmark::State& bm) {
    auto program = startedProgram();
    program->fs("flashy", "osm_search");
    for (auto _ : bm) {
        program->form().StandardInputBox.setText("DIN 933");
        program->fs("flashy2", "osm_standard");
        program->log().clear();
    }
    bm.counters["lines"] = program->form().List1.listCount();
}
BENCHMARK(StandardSearch)->Unit(benchmark::kMillisecond);

// The floor: the digits compared once with every standard number that the search reads.
void StandardSearch_Floor(benchmark::State& bm) {
    auto program = startedProgram();
    const AppState& s = program->state();
    const std::string digits = "933";
    for (auto _ : bm) {
        int equal = 0;
        for (int record = 1; record <= s.CatCount; ++record) {
            for (int slot = 1; slot <= commands::kStandardSlots; ++slot) {
                equal += digits == s.CatParts[record][slot] ? 1 : 0;
            }
        }
        benchmark::DoNotOptimize(equal);
    }
}
BENCHMARK(StandardSearch_Floor)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pv::bench
