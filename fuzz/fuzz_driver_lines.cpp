// Request lines of the scripted driver on the program started on the demo installation: any line
// is answered (an error for what cannot be done), its output can be written, and the program's
// invariants hold after each line, the enquiry rows changed only by the enquiry's own words.

#include <cstdint>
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    headless::HeadlessPlatform platform;
    App app(platform.ports());
    headless::Session session(platform, app);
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
        fuzz::require(!out.empty() && out.back().contains("ok"), "a request line was not answered: " + line);
        bool answeredYes = false;
        for (const nlohmann::ordered_json& json : out) {
            (void)json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
            answeredYes =
                answeredYes || (json.value("event", "") == "msgbox" && json.value("answer", "") == "yes");
        }
        if (session.programEnded()) break;
        const std::string fault = hardening::checkInvariants(app);
        fuzz::require(fault.empty(), fault + "\n  after the line: " + line);
        const std::string change = hardening::checkEnquiryChange(
            stepOf(line), before, hardening::snapshotEnquiry(app.state), answeredYes);
        fuzz::require(change.empty(), change + "\n  after the line: " + line);
    }
    return 0;
}
