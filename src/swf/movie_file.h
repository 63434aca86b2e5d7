#pragma once

// A movie file as a whole: its signature, the eight-byte header and the body, plain or
// zlib-compressed. Nothing here reads past the bytes it is given, whatever the header claims.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace pv::swf {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

inline constexpr std::size_t kHeaderSize = 8;
// A declared length past this is a broken or hostile header, not a catalogue movie.
inline constexpr std::uint32_t kMaxMovieSize = 256u * 1024u * 1024u;

enum class Compression { None, Zlib, Lzma };  // FWS, CWS, ZWS

// The compression the first three bytes name; nothing when they are not an SWF signature.
std::optional<Compression> signatureOf(ByteView file);

struct FileHeader {
    Compression compression = Compression::None;
    int version = 0;
    std::uint32_t declaredLength = 0;  // the whole movie, uncompressed, header included
};

// Nothing when the signature is not an SWF one or the header is cut short.
std::optional<FileHeader> readFileHeader(ByteView file);

// The SWF version from a movie file's header (0: not a movie).
int swfVersion(ByteView file);

std::uint32_t read32(ByteView bytes, std::size_t at);
void write32(Bytes& bytes, std::size_t at, std::uint32_t value);

struct Inflated {
    Bytes plain;         // the header, its signature made FWS, then the inflated body
    bool ended = false;  // the compressed stream reached its end
    std::string error;   // why inflating stopped early; empty when the stream was sound so far
};

// Inflates a CWS file's body, stopping once the plain form reaches `limit` bytes so that a
// hostile stream cannot fill the memory. The header is copied as it is, declared length included.
Inflated inflateBody(ByteView file, std::size_t limit);

// Appends the inflated zlib stream to out.plain, stopping once it reaches `limit` bytes, and says
// in out how the stream ended. zlib does it natively; the web edition has the page's library do it.
void inflateStream(ByteView compressed, std::size_t limit, Inflated& out);

// The plain form of a movie, its declared length made its size: CWS inflated, FWS as is. Empty
// when it is neither, or broken, or would grow past kMaxMovieSize.
Bytes plainForm(ByteView file);

}  // namespace pv::swf
