// krf.ini with any content: decoded and read as the program reads it at start-up, from memory (the
// file itself is read by the same code as Partvane.ini, which fuzz_partvane_ini goes through). A
// fault must name the file and what was expected, and leave the state as it was.

#include <cstdint>
#include <memory>

#include "platform/text.h"
#include "startup/install_files.h"
#include "support/fuzz_support.h"

using namespace pv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static AppState* const state = new AppState;
    std::string text = text::decodeFileText({reinterpret_cast<const char*>(data), size});

    state->UseKrfMovies = false;
    state->WebAddress = "before";
    state->VersionText = "before";
    state->LastUpdated = "before";
    const FileStatus status = readKrfIniText("krf.ini", std::move(text), *state);
    if (status) {
        fuzz::requireClearError(status->message(), "krf.ini");
        fuzz::require(!state->UseKrfMovies && state->WebAddress == "before" &&
                          state->VersionText == "before" && state->LastUpdated == "before",
                      "a faulty krf.ini changed the state");
    } else {
        fuzz::require(fuzz::isValidUtf8(state->WebAddress) && fuzz::isValidUtf8(state->VersionText) &&
                          fuzz::isValidUtf8(state->LastUpdated),
                      "krf.ini texts are not UTF-8");
    }
    return 0;
}
