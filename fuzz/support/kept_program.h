#pragma once

// The whole program kept from one fuzzer input to the next. Starting it (both windows, the
// installation, the catalogue index) costs more than most inputs, so it starts again only every
// inputsPerStart inputs, or when an input has ended it. An input then depends on the inputs run
// since that start: each is appended, once it has run, to a history file that a failure leaves
// behind (PV_FUZZ_HISTORY plus ".PID", else "inputs-since-start" in the scratch folder), and
// PV_FUZZ_REPLAY=FILE runs such a file's inputs on a fresh program before the first input:
//
//   PV_FUZZ_REPLAY=build-fuzz/crashes/fuzz_commands/inputs-since-start.1234 \
//       build-fuzz/fuzz/fuzz_commands build-fuzz/crashes/fuzz_commands/crash-...

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pv::fuzz {

class KeptProgram {
  public:
    struct Hooks {
        std::function<void()> start;                     // a new program, started on the installation
        std::function<bool()> ended;                     // the program has ended itself
        std::function<void(std::string_view)> runInput;  // one input on the running program
    };
    KeptProgram(int inputsPerStart, Hooks hooks);
    KeptProgram(const KeptProgram&) = delete;
    KeptProgram& operator=(const KeptProgram&) = delete;

    // Runs one input, after the replayed ones the first time.
    void run(std::string_view input);

  private:
    void runOne(std::string_view input);
    void record(std::string_view input);

    int inputsPerStart_;
    Hooks hooks_;
    int sinceStart_ = -1;  // not started yet
    bool replayed_ = false;
    int historyFd_ = -1;
};

// The inputs of a history file, in the order they ran.
std::vector<std::string> readHistory(const std::string& path);

}  // namespace pv::fuzz
