// A movie file's bytes as the desktop movie layer prepares them for the player: a movie that
// cannot take the host methods passes through unchanged with a warning; one that can comes out
// in the plain form with its declared length matching its size.

#include <cstdint>

#include "support/fuzz_support.h"
#include "swf/prepared_movie.h"
#include "swf/tags.h"

using namespace pv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const swf::Bytes actions = {0x07, 0x00};  // Stop, End
    const swf::Bytes file(data, data + size);
    const swf::PreparedMovie prepared = swf::prepareMovie(file, actions);
    if (!prepared.scripted) {
        fuzz::require(prepared.bytes == file, "a movie left alone was changed");
        return 0;
    }
    fuzz::require(prepared.bytes.size() >= 8 && prepared.bytes[0] == 'F' && prepared.bytes[1] == 'W' &&
                      prepared.bytes[2] == 'S',
                  "a prepared movie is not in the plain form");
    fuzz::require(swf::read32(prepared.bytes, 4) == prepared.bytes.size(),
                  "a prepared movie's length is wrong");
    (void)swf::readTags(prepared.bytes);
    (void)swf::readStage(prepared.bytes);
    return 0;
}
