// The program's start on the limit catalogue: the program made and wired, the installation read
// and the main window loaded. The web edition's figure of the same start in a browser is set
// beside this one (scripts/bench-web.sh).

#include <benchmark/benchmark.h>

#include "limit_install.h"

namespace pv::bench {
namespace {

void LimitStart(benchmark::State& state) {
    for (auto _ : state) {
        auto program = startedProgram();
        benchmark::DoNotOptimize(program.get());
    }
}
BENCHMARK(LimitStart)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pv::bench
