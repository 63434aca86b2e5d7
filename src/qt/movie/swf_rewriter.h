#pragma once

// Prepares a movie file's bytes for the web player: a compressed (CWS) movie is inflated and the
// host-methods action block goes into frame 1, in memory only. Movies that cannot take it
// (ActionScript 3, LZMA-compressed, not a movie at all) pass through unchanged with a warning.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pv::movie {

using Bytes = std::vector<std::uint8_t>;

struct PreparedMovie {
    Bytes bytes;            // what the player loads
    bool scripted = false;  // the host methods are in it
    std::string warning;    // why not, when not (empty otherwise)
    int version = 0;        // the SWF version from the header (0: not a movie)
};

// Inserts actions (a complete action list, ending with its 0) as a DoAction tag at the start of
// frame 1, after a leading FileAttributes tag. The result is always the plain (FWS) form.
PreparedMovie prepareMovie(const Bytes& file, const Bytes& actions);

// The SWF version from a movie file's header (0: not a movie).
int swfVersion(const Bytes& file);

// The plain form of a movie: CWS inflated, FWS as is. Empty when it is neither, or broken.
Bytes inflateMovie(const Bytes& file);

// What a plain movie's header says: frames a second and the stage in pixels. Nothing when the
// header is cut short.
struct MovieHeader {
    double frameRate = 0;
    int width = 0;
    int height = 0;
};
std::optional<MovieHeader> readHeader(const Bytes& plainMovie);

// A movie's tags, for tests and checks: code and body of each tag of the main timeline.
struct SwfTag {
    int code = 0;
    Bytes body;
};
std::vector<SwfTag> readTags(const Bytes& plainMovie);

}  // namespace pv::movie
