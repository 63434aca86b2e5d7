// Request lines of the scripted driver on the program started on the demo installation: any line
// is answered (an error for what cannot be done), its output can be written, and the program's
// invariants hold after each line, the enquiry rows changed only by the enquiry's own words.

#include <cstddef>
#include <cstdint>
#include <new>
#include <nlohmann/json.hpp>
#include <string_view>

#include "headless/driver.h"
#include "startup/startup.h"
#include "support/fuzz_support.h"

using namespace pv;

namespace {

// The step a request line stands for, as far as the enquiry's rules care: a movie's word from a
// player, or anything else.
hardening::Step stepOf(std::string_view line) {
    hardening::Step step;
    const nlohmann::json request = nlohmann::json::parse(line, nullptr, false);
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

// A new program for every input, built in the same memory: its tables take megabytes, and fresh
// pages for each input cost more than the input's own lines. Nothing is carried over.
Program& newProgram() {
    alignas(Program) static std::byte storage[sizeof(Program)];
    static Program* current = nullptr;
    if (current) current->~Program();
    current = new (storage) Program;
    return *current;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    Program& program = newProgram();
    headless::HeadlessPlatform& platform = program.platform;
    App& app = program.app;
    headless::Session& session = program.session;
    const StartResult started = Main(app, PV_DEMO_DIR);
    fuzz::require(started.status == StartStatus::Shown, "the demo installation did not start");
    platform.helpFile = app.helpFile;
    platform.log().clear();

    std::size_t from = 0;
    for (int lines = 0; from < input.size() && lines < 64 && !session.programEnded(); ++lines) {
        std::size_t end = input.find('\n', from);
        if (end == std::string_view::npos) end = input.size();
        const std::string line(input.substr(from, end - from));
        from = end + 1;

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
            stepOf(line), before, hardening::snapshotEnquiry(app.state), answeredYes);
        if (!change.empty()) fuzz::fail(change + "\n  after the line: " + line);
    }
    return 0;
}
