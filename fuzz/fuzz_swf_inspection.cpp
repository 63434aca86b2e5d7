// A movie file's bytes as the installation check inspects them: whatever the header claims, the
// inspection ends, reads nothing past the bytes and reports each problem as "expected ..., found".

#include <cstdint>
#include <string_view>

#include "check/swf_inspection.h"
#include "support/fuzz_support.h"

using namespace pv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const check::SwfInspection inspection =
        check::inspectSwf(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const std::string& problem : inspection.problems) {
        if (problem.find("expected ") == std::string::npos)
            fuzz::fail("a problem that says nothing expected: " + problem);
    }
    return 0;
}
