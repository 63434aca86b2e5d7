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

bool mayChangeEnquiry(std::string_view line) {
    const nlohmann::json request = nlohmann::json::parse(line, nullptr, false);
    if (!request.is_object() || request.value("do", nlohmann::json()) != "fscommand") return false;
    const nlohmann::json player = request.value("player", nlohmann::json());
    const nlohmann::json command = request.value("command", nlohmann::json());
    if (!player.is_string()) return false;
    const std::string name = player.get<std::string>();
    // "index" may turn any name into another player's; be generous rather than wrong.
    if (request.contains("index")) return true;
    if (name == "AddFlash" || name == "EnqFlash") return true;
    return (name == "flashy" || name == "flashy2") && command == "osm_addpart";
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
        for (const nlohmann::ordered_json& json : out) {
            (void)json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
        }
        if (session.programEnded()) break;
        const std::string fault = hardening::checkInvariants(app);
        fuzz::require(fault.empty(), fault + "\n  after the line: " + line);
        fuzz::require(mayChangeEnquiry(line) || hardening::snapshotEnquiry(app.state) == before,
                      "the enquiry rows changed after the line: " + line);
    }
    return 0;
}
