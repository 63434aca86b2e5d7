#pragma once

// What a movie file holds, as far as the movie layer cares: a readable SWF (plain or
// zlib-compressed) whose declared length matches its content and whose scripts are ActionScript 1
// or 2. LZMA-compressed and ActionScript 3 movies load, but their commands never reach the program.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "swf/movie_file.h"

namespace pv::check {

using SwfCompression = swf::Compression;

struct SwfInspection {
    bool isSwf = false;  // the signature is one of the three
    SwfCompression compression = SwfCompression::None;
    int version = 0;
    std::uint32_t declaredLength = 0;  // the whole movie, uncompressed, header included
    bool actionScript3 = false;
    // Each thing wrong, as "expected ..., found ..." text; empty for a sound movie.
    std::vector<std::string> problems;
};

// Inspects a movie file's bytes. Never reads past them, whatever the header claims.
SwfInspection inspectSwf(std::string_view bytes);

}  // namespace pv::check
