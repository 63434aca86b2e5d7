/*
 * Builds SWF byte streams for tests. put16 and put32 write little-endian values, tag() adds a
 * record header to a body, and movie() puts together the file header, stage, frame rate, frame
 * count, tags and a closing End tag. It compresses the part after the 8-byte header with zlib when
 * asked.
 */
#pragma once

// Small SWF movies built in memory for the readers' and the movie layer's tests.

#include <zlib.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "swf/movie_file.h"

namespace pv::swf::testing {

inline constexpr int kShowFrame = 1;
inline constexpr int kSetBackgroundColor = 9;

inline void put16(Bytes& b, unsigned v) {
    b.push_back(static_cast<std::uint8_t>(v & 0xFF));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

inline void put32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

inline Bytes tag(int code, const Bytes& body, bool longForm = false) {
    Bytes t;
    // The short header packs the code above 6 bits of length. 0x3F marks the long form, so a body
    // of 63 bytes or more, or a forced one, gets a 32-bit length. Example: code 9 with 3 bytes
    // gives 9<<6|3 = 0x0243.
    if (body.size() < 0x3F && !longForm) {
        put16(t, static_cast<unsigned>(code << 6) | static_cast<unsigned>(body.size()));
    } else {
        put16(t, static_cast<unsigned>(code << 6) | 0x3F);
        put32(t, static_cast<std::uint32_t>(body.size()));
    }
    t.insert(t.end(), body.begin(), body.end());
    return t;
}

// A small movie: a 550 x 400 stage, 12 frames per second, the given tags, then End. form 'C'
// compresses it.
inline Bytes movie(int version, const std::vector<Bytes>& tags, char form = 'F') {
    Bytes body{0x78, 0x00, 0x05, 0x5F, 0x00, 0x00, 0x0F, 0xA0, 0x00};  // stage rectangle
    // Frame rate 12 in 8.8 fixed point, then frame count 1.
    put16(body, 12 << 8);
    put16(body, 1);
    for (const Bytes& t : tags) body.insert(body.end(), t.begin(), t.end());
    put16(body, 0);
    Bytes out{static_cast<std::uint8_t>(form), 'W', 'S', static_cast<std::uint8_t>(version)};
    // The length counts the 8-byte header plus the uncompressed body, even when the body is
    // compressed.
    put32(out, static_cast<std::uint32_t>(8 + body.size()));
    if (form != 'C') {
        out.insert(out.end(), body.begin(), body.end());
        return out;
    }
    // compressBound is the worst case. The buffer is trimmed to the packedSize that compress2
    // reports.
    uLongf packedSize = compressBound(static_cast<uLong>(body.size()));
    Bytes packed(packedSize);
    if (compress2(packed.data(), &packedSize, body.data(), static_cast<uLong>(body.size()), 9) != Z_OK)
        throw std::runtime_error("zlib could not compress a test movie");
    out.insert(out.end(), packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(packedSize));
    return out;
}

}  // namespace pv::swf::testing
