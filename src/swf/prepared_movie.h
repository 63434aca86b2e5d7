#pragma once

// A movie file's bytes made ready for a player that must call into the host: a compressed (CWS)
// movie is inflated and an action block goes into frame 1, in memory only. Movies that cannot
// take it (ActionScript 3, LZMA-compressed, not a movie at all) pass through unchanged with a
// warning.

#include <string>

#include "swf/movie_file.h"

namespace pv::swf {

struct PreparedMovie {
    Bytes bytes;            // what the player loads
    bool scripted = false;  // the actions are in it
    std::string warning;    // why not, when not (empty otherwise)
    int version = 0;        // the SWF version from the header (0: not a movie)
};

// Inserts actions (a complete action list, ending with its 0) as a DoAction tag at the start of
// frame 1, after a leading FileAttributes tag. The result is always the plain (FWS) form.
PreparedMovie prepareMovie(ByteView file, const Bytes& actions);

}  // namespace pv::swf
