// resources/krdet.txt with any content, decoded and read from memory. A fault must name the file and what was
// expected and leave the address as it was; a good file gives the address between 8 and 7 wrapping
// characters.

#include <cstdint>

#include "platform/text.h"
#include "startup/install_files.h"
#include "support/fuzz_support.h"

using namespace pv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static AppState* const state = new AppState;
    std::string text = text::decodeFileText({reinterpret_cast<const char*>(data), size});

    state->EnquiryMailAddress = "before";
    const FileStatus status = readEnquiryAddressText("resources/krdet.txt", std::move(text), *state);
    if (status) {
        fuzz::requireClearError(status->message(), "krdet.txt");
        fuzz::require(state->EnquiryMailAddress == "before", "a faulty krdet.txt changed the address");
    } else {
        fuzz::require(fuzz::isValidUtf8(state->EnquiryMailAddress), "the address is not UTF-8");
    }
    return 0;
}
