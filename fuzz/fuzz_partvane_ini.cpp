// Partvane.ini with any content, written to a scratch installation and read through the file as at
// start-up (the one file target that goes through the real file read): read while faults are
// ignored; whatever it holds, the user's details come out as UTF-8 texts.

#include <cstdint>

#include "startup/install_files.h"
#include "support/fuzz_support.h"

using namespace pv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static AppState* const state = new AppState;
    const std::string& dir = fuzz::scratchDir();
    fuzz::writeFile(dir, "Partvane.ini", {reinterpret_cast<const char*>(data), size});

    for (std::string* field : {&state->UserName, &state->UserCountry, &state->UserRef}) field->clear();
    readUserDetails(dir, *state);
    for (const std::string* field :
         {&state->UserName, &state->UserPosition, &state->UserTel, &state->UserFax, &state->UserEmail,
          &state->UserCompany, &state->UserAddress1, &state->UserAddress2, &state->UserPostCode,
          &state->UserCountry, &state->UserRef}) {
        fuzz::require(fuzz::isValidUtf8(*field), "a user detail is not UTF-8");
    }
    return 0;
}
