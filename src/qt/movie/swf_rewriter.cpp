/*
 * Reads SWF movies and prepares them for the page. A CWS file is inflated into the plain FWS form,
 * and the main timeline's tags are scanned from just after the header. prepareMovie inserts one
 * DoAction tag holding the given actions at the start of the timeline and rewrites the length
 * field to match. For ZWS, non-SWF, damaged or ActionScript 3 movies it returns the original bytes
 * with a warning and scripted false. readHeader and readTags reuse the same offset and scan on
 * plain movies.
 */
#include "qt/movie/swf_rewriter.h"

#include <QByteArray>

#include <algorithm>
#include <optional>

namespace pv::movie {

namespace {

// Signature (3 bytes), version (1 byte) and the little-endian file length (4 bytes).
constexpr std::size_t kHeaderSize = 8;
constexpr int kDoAction = 12;
constexpr int kFileAttributes = 69;
constexpr int kDoAbc = 72;
constexpr int kDoAbc2 = 82;
constexpr std::uint8_t kActionScript3Flag = 0x08;
// A declared length past this is a broken or hostile header, not a catalogue movie.
constexpr std::uint32_t kMaxMovieSize = 256u * 1024u * 1024u;

// Little-endian; the caller must ensure that bytes at through at+3 exist.
std::uint32_t read32(const Bytes& b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

void write32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Also requires the full 8-byte header, so the version and length bytes can be read afterwards.
bool hasSignature(const Bytes& file, char first) {
    return file.size() >= kHeaderSize && file[0] == static_cast<std::uint8_t>(first) && file[1] == 'W' &&
           file[2] == 'S';
}

// Offset of the first tag in a plain movie: after the header, the stage rectangle, the frame
// rate and the frame count.
std::optional<std::size_t> firstTagOffset(const Bytes& plain) {
    if (plain.size() <= kHeaderSize) return std::nullopt;
    // The top 5 bits of the rectangle give its field width. For 15 bits, the rectangle takes
    // (5+60+7)/8 = 9 bytes, so the first tag is at 8+9+4 = 21.
    const std::size_t bits = plain[kHeaderSize] >> 3;
    const std::size_t rectBytes = (5 + 4 * bits + 7) / 8;
    // The 4 bytes are the 2-byte frame rate and the 2-byte frame count.
    const std::size_t offset = kHeaderSize + rectBytes + 4;
    if (offset > plain.size()) return std::nullopt;
    return offset;
}

struct TagSpan {
    int code;
    std::size_t start;  // the tag header
    std::size_t bodyStart;
    std::size_t end;  // one past the body
};

// The tags of the main timeline, up to the End tag or the first one that runs past the data.
std::vector<TagSpan> scanTags(const Bytes& plain, std::size_t offset) {
    std::vector<TagSpan> tags;
    while (offset + 2 <= plain.size()) {
        // The low 6 bits hold the length and the upper 10 bits the code. Bytes 0x3F, 0x03 give
        // 0x033F, which is code 12 with the long-form marker 0x3F.
        const unsigned codeAndLength = plain[offset] | (static_cast<unsigned>(plain[offset + 1]) << 8);
        const int code = static_cast<int>(codeAndLength >> 6);
        std::size_t length = codeAndLength & 0x3F;
        std::size_t bodyStart = offset + 2;
        if (length == 0x3F) {
            if (bodyStart + 4 > plain.size()) break;
            length = read32(plain, bodyStart);
            bodyStart += 4;
        }
        // Compared by subtraction so that a huge 32-bit length cannot wrap the sum; bodyStart is
        // already known to be within the data.
        if (length > plain.size() - bodyStart) break;
        tags.push_back({code, offset, bodyStart, bodyStart + length});
        offset = bodyStart + length;
        // The End tag (code 0) is included in the list and ends the scan.
        if (code == 0) break;
    }
    return tags;
}

// A FileAttributes tag with the ActionScript 3 flag, or any DoABC tag among the scanned ones, is
// enough to mark the movie.
bool isActionScript3(const Bytes& plain, const std::vector<TagSpan>& tags) {
    for (const TagSpan& t : tags) {
        if (t.code == kFileAttributes && t.end > t.bodyStart && (plain[t.bodyStart] & kActionScript3Flag))
            return true;
        if (t.code == kDoAbc || t.code == kDoAbc2) return true;
    }
    return false;
}

Bytes doActionTag(const Bytes& actions) {
    // Always the long form: the block's length does not then decide the header's shape.
    Bytes tag;
    // (12 << 6) | 0x3F = 0x033F, written low byte first as 0x3F, 0x03.
    const unsigned header = (kDoAction << 6) | 0x3F;
    tag.push_back(static_cast<std::uint8_t>(header & 0xFF));
    tag.push_back(static_cast<std::uint8_t>(header >> 8));
    // Reserves the 4 length bytes after the 2-byte header, which write32 then fills.
    tag.resize(6);
    write32(tag, 2, static_cast<std::uint32_t>(actions.size()));
    tag.insert(tag.end(), actions.begin(), actions.end());
    return tag;
}

// Returns the file as given, compressed if it was, and marks it as not scripted.
PreparedMovie unchanged(const Bytes& file, int version, std::string warning) {
    return PreparedMovie{file, false, std::move(warning), version};
}

}  // namespace

int swfVersion(const Bytes& file) {
    // The version byte follows the 3-byte signature; any other file gives 0.
    return hasSignature(file, 'F') || hasSignature(file, 'C') || hasSignature(file, 'Z') ? file[3] : 0;
}

Bytes inflateMovie(const Bytes& file) {
    if (hasSignature(file, 'F')) return file;
    if (!hasSignature(file, 'C')) return {};
    // The declared length counts the whole uncompressed file, header included.
    const std::uint32_t declared = read32(file, 4);
    // A length under 8 cannot hold a header, and one above the cap is refused before any memory is
    // reserved for it.
    if (declared < kHeaderSize || declared > kMaxMovieSize) return {};
    // qUncompress wants the inflated size first, big-endian, then the zlib stream.
    const std::uint32_t size = declared - static_cast<std::uint32_t>(kHeaderSize);
    QByteArray packed;
    packed.reserve(static_cast<qsizetype>(4 + file.size() - kHeaderSize));
    // Size 1000 is written as 00 00 03 E8.
    for (int shift = 24; shift >= 0; shift -= 8) packed.append(static_cast<char>((size >> shift) & 0xFF));
    packed.append(reinterpret_cast<const char*>(file.data() + kHeaderSize),
                  static_cast<qsizetype>(file.size() - kHeaderSize));
    const QByteArray body = qUncompress(packed);
    // An empty result is treated as failed decompression.
    if (body.isEmpty()) return {};
    // The header is copied and 'C' becomes 'F'. The length is then set from the actual size, which
    // can differ from the declared one.
    Bytes plain(file.begin(), file.begin() + kHeaderSize);
    plain[0] = 'F';
    plain.insert(plain.end(), body.begin(), body.end());
    write32(plain, 4, static_cast<std::uint32_t>(plain.size()));
    return plain;
}

PreparedMovie prepareMovie(const Bytes& file, const Bytes& actions) {
    if (hasSignature(file, 'Z')) {
        return unchanged(file, file[3], "LZMA-compressed (ZWS) movie: loaded without the host methods");
    }
    if (!hasSignature(file, 'F') && !hasSignature(file, 'C')) {
        return unchanged(file, 0, "not an SWF movie (expected the signature FWS or CWS)");
    }
    const int version = file[3];
    // An empty result from a failed inflate makes firstTagOffset return nullopt, which is reported
    // as a damaged movie.
    Bytes plain = inflateMovie(file);
    const std::optional<std::size_t> offset = firstTagOffset(plain);
    if (!offset)
        return unchanged(file, version, "damaged SWF movie (the header or compressed data is broken)");
    const std::vector<TagSpan> tags = scanTags(plain, *offset);
    if (isActionScript3(plain, tags)) {
        return unchanged(file, version, "ActionScript 3 movie: loaded without the host methods");
    }

    std::size_t insertAt = *offset;
    // A leading FileAttributes tag stays first, so the new tag goes right after it; otherwise it
    // becomes the first tag.
    if (!tags.empty() && tags.front().code == kFileAttributes) insertAt = tags.front().end;
    const Bytes tag = doActionTag(actions);
    plain.insert(plain.begin() + static_cast<std::ptrdiff_t>(insertAt), tag.begin(), tag.end());
    // The length field now includes the inserted tag.
    write32(plain, 4, static_cast<std::uint32_t>(plain.size()));
    return PreparedMovie{std::move(plain), true, {}, version};
}

std::optional<MovieHeader> readHeader(const Bytes& plainMovie) {
    const std::optional<std::size_t> offset = firstTagOffset(plainMovie);
    if (!offset) return std::nullopt;
    // The stage rectangle: a 5-bit field size, then xmin, xmax, ymin, ymax of that size, in twips.
    const std::size_t bits = plainMovie[kHeaderSize] >> 3;
    // Reads the index-th field (0 xmin, 1 xmax, 2 ymin, 3 ymax), most significant bit first,
    // starting after the 5 size bits.
    auto field = [&](std::size_t index) {
        std::int64_t value = 0;
        for (std::size_t i = 0; i < bits; ++i) {
            const std::size_t bit = 5 + index * bits + i;
            value = (value << 1) | ((plainMovie[kHeaderSize + bit / 8] >> (7 - bit % 8)) & 1);
        }
        // Sign extension: with 4 bits, 0b1111 = 15 becomes 15 - 16 = -1.
        if (bits > 0 && (value >> (bits - 1)) & 1) value -= std::int64_t{1} << bits;
        return value;
    };
    constexpr std::int64_t kTwipsPerPixel = 20;
    MovieHeader header;
    // Integer division truncates, so 11000 twips give 550 pixels and 10 twips give 0.
    header.width = static_cast<int>((field(1) - field(0)) / kTwipsPerPixel);
    header.height = static_cast<int>((field(3) - field(2)) / kTwipsPerPixel);
    // 8.8 fixed point, the fraction first.
    header.frameRate = plainMovie[*offset - 3] + plainMovie[*offset - 4] / 256.0;
    return header;
}

// Copies each scanned tag's body with its code, the End tag included with an empty body; a broken
// header gives an empty list.
std::vector<SwfTag> readTags(const Bytes& plainMovie) {
    std::vector<SwfTag> out;
    const std::optional<std::size_t> offset = firstTagOffset(plainMovie);
    if (!offset) return out;
    for (const TagSpan& t : scanTags(plainMovie, *offset)) {
        out.push_back({t.code, Bytes(plainMovie.begin() + static_cast<std::ptrdiff_t>(t.bodyStart),
                                     plainMovie.begin() + static_cast<std::ptrdiff_t>(t.end))});
    }
    return out;
}

}  // namespace pv::movie
