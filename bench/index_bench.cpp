// Reading the catalogue index at its limits, beside the cost of touching its bytes at all.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "limit_install.h"
#include "mainwindow/catalogue_index.h"
#include "platform/record_reader.h"
#include "platform/text.h"

namespace pv::bench {
namespace {

const std::string& limitIndexText() {
    static const std::string text = [] {
        const std::string path = limitInstall() + "/codec.txt";
        Result<std::string> bytes = readWholeFile(path);
        if (!bytes) {
            std::cerr << "partvane-bench: " << bytes.error().message() << "\n";
            std::exit(1);
        }
        return text::decodeFileText(*bytes);
    }();
    return text;
}

// Start-up reads the index into empty tables, so every pass gets fresh ones; making them and the
// copy of the text that the reader takes over are not part of the figure.
void ReadIndex(benchmark::State& bm) {
    const std::string& text = limitIndexText();
    std::unique_ptr<AppState> state;
    for (auto _ : bm) {
        bm.PauseTiming();
        state = std::make_unique<AppState>();
        std::string copy = text;
        bm.ResumeTiming();
        const FileStatus error = readCatalogueIndexText("codec.txt", std::move(copy), *state);
        if (error) {
            bm.SkipWithError(error->message().c_str());
            break;
        }
        benchmark::DoNotOptimize(state->CatCount);
    }
    bm.SetBytesProcessed(static_cast<std::int64_t>(bm.iterations() * text.size()));
}
BENCHMARK(ReadIndex)->Unit(benchmark::kMillisecond);

// The floor: one pass over the same bytes counting line ends.
void ReadIndex_Floor(benchmark::State& bm) {
    const std::string& text = limitIndexText();
    for (auto _ : bm) {
        benchmark::DoNotOptimize(text.data());
        const auto lines = std::count(text.begin(), text.end(), '\n');
        benchmark::DoNotOptimize(lines);
    }
    bm.SetBytesProcessed(static_cast<std::int64_t>(bm.iterations() * text.size()));
}
BENCHMARK(ReadIndex_Floor)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pv::bench
