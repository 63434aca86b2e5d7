// krf.ini with any content: read as the program reads it at start-up. A fault must name the file
// and what was expected, and leave the state as it was.

#include <cstdint>
#include <memory>

#include "startup/install_files.h"
#include "support/fuzz_support.h"

using namespace pv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static AppState* const state = new AppState;
    const std::string& dir = fuzz::scratchDir();
    fuzz::writeFile(dir, "krf.ini", {reinterpret_cast<const char*>(data), size});

    state->UseKrfMovies = false;
    state->WebAddress = "before";
    state->VersionText = "before";
    state->LastUpdated = "before";
    const FileStatus status = readKrfIni(dir, *state);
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
