// Request lines of the scripted driver on the program started on the demo installation: any line
// is answered (an error for what cannot be done), its output can be written, and the program's
// invariants hold after each line, the enquiry rows changed only by the enquiry's own words. The
// program is kept from one input to the next (support/kept_program.h says how a failure replays).

#include <cstddef>
#include <cstdint>
#include <new>
#include <nlohmann/json.hpp>
#include <string_view>

#include "headless/driver.h"
#include "support/fuzz_support.h"
#include "support/kept_program.h"
#include "wiring/startup.h"
#include "wiring/wiring.h"

using namespace pv;

// Allocation stacks cost a sixth of the run's time; a failure replays with ASAN_OPTIONS set.
extern "C" const char* __asan_default_options() {
    return "malloc_context_size=0";
}

namespace {

// Virtual time one line may pass. The driver takes up to a day, but a day of the 5-ms timer's ticks
// costs seconds under the sanitizers and reaches nothing that a few seconds of ticks do not; such
// lines took most of the run. Lines in a row, and the inputs before on the kept program, still add
// up to long waits.
constexpr long long kLongestAdvanceMs = 2000;

// The request with a long wait shortened (an advance out of the driver's range stays as it is,
// so that the driver refuses it).
void shortenWait(nlohmann::json& request, std::string& line) {
    if (!request.is_object() || request.value("do", nlohmann::json()) != "advance") return;
    const nlohmann::json ms = request.value("ms", nlohmann::json());
    if (!ms.is_number_integer() || ms.get<long long>() <= kLongestAdvanceMs ||
        ms.get<long long>() > 24LL * 3600 * 1000)
        return;
    request["ms"] = kLongestAdvanceMs;
    line = request.dump();
}

// The step a request line stands for, as far as the enquiry's rules care: a movie's word from a
// player, or anything else.
hardening::Step stepOf(const nlohmann::json& request) {
    hardening::Step step;
    if (!request.is_object() || request.value("do", nlohmann::json()) != "fscommand") return step;
    const nlohmann::json player = request.value("player", nlohmann::json());
    const nlohmann::json command = request.value("command", nlohmann::json());
    if (!player.is_string() || !command.is_string()) return step;
    step.kind = hardening::Step::Kind::Command;
    step.target = player.get<std::string>();
    step.word = command.get<std::string>();
    const nlohmann::json index = request.value("index", nlohmann::json());
    if (index.is_number_integer()) step.target = indexedName(step.target, index.get<int>());
    return step;
}

struct Program {
    headless::HeadlessPlatform platform;
    App app{platform.ports()};
    headless::Session session{platform, app};
};

// The program, kept from one input to the next.
Program* current = nullptr;

// A new program, built in the memory of the old one: its tables take megabytes, and fresh pages
// for every start cost more than many lines.
void startProgram() {
    alignas(Program) static std::byte storage[sizeof(Program)];
    if (current) current->~Program();
    current = new (storage) Program;
    wireMainWindow(current->app);
    const StartResult started = Main(current->app, PV_DEMO_DIR);
    fuzz::require(started.status == StartStatus::Shown, "the demo installation did not start");
    current->platform.helpFile = current->app.helpFile;
    current->platform.log().clear();
}

void runLines(std::string_view input) {
    App& app = current->app;
    headless::Session& session = current->session;
    std::size_t from = 0;
    for (int lines = 0; from < input.size() && lines < 64 && !session.programEnded(); ++lines) {
        std::size_t end = input.find('\n', from);
        if (end == std::string_view::npos) end = input.size();
        std::string line(input.substr(from, end - from));
        from = end + 1;
        nlohmann::json request = nlohmann::json::parse(line, nullptr, false);
        shortenWait(request, line);

        const hardening::EnquirySnapshot before = hardening::snapshotEnquiry(app.state);
        const std::vector<nlohmann::ordered_json> out = session.handleLine(line);
        if (out.empty() || !out.back().contains("ok")) fuzz::fail("a request line was not answered: " + line);
        bool answeredYes = false;
        for (const nlohmann::ordered_json& json : out) {
            (void)json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
            answeredYes =
                answeredYes || (json.value("event", "") == "msgbox" && json.value("answer", "") == "yes");
        }
        if (session.programEnded()) break;
        const std::string fault = hardening::checkInvariants(app);
        if (!fault.empty()) fuzz::fail(fault + "\n  after the line: " + line);
        const std::string change = hardening::checkEnquiryChange(
            stepOf(request), before, hardening::snapshotEnquiry(app.state), answeredYes);
        if (!change.empty()) fuzz::fail(change + "\n  after the line: " + line);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::KeptProgram kept(128,
                                  {startProgram, [] { return current->session.programEnded(); }, runLines});
    kept.run(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
