#include "swf/movie_file.h"

namespace pv::swf {

std::optional<Compression> signatureOf(ByteView file) {
    if (file.size() < 3 || file[1] != 'W' || file[2] != 'S') return std::nullopt;
    switch (file[0]) {
        case 'F':
            return Compression::None;
        case 'C':
            return Compression::Zlib;
        case 'Z':
            return Compression::Lzma;
        default:
            return std::nullopt;
    }
}

std::optional<FileHeader> readFileHeader(ByteView file) {
    const std::optional<Compression> compression = signatureOf(file);
    if (!compression || file.size() < kHeaderSize) return std::nullopt;
    return FileHeader{*compression, file[3], read32(file, 4)};
}

int swfVersion(ByteView file) {
    const std::optional<FileHeader> header = readFileHeader(file);
    return header ? header->version : 0;
}

std::uint32_t read32(ByteView b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

void write32(Bytes& b, std::size_t at, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

Inflated inflateBody(ByteView file, std::size_t limit) {
    Inflated out;
    if (file.size() < kHeaderSize) {
        out.error = "the header is cut short";
        return out;
    }
    out.plain.assign(file.begin(), file.begin() + kHeaderSize);
    out.plain[0] = 'F';
    inflateStream(file.subspan(kHeaderSize), limit, out);
    return out;
}

Bytes plainForm(ByteView file) {
    const std::optional<FileHeader> header = readFileHeader(file);
    if (!header) return {};
    if (header->compression == Compression::None) return Bytes(file.begin(), file.end());
    if (header->compression != Compression::Zlib) return {};
    if (header->declaredLength < kHeaderSize || header->declaredLength > kMaxMovieSize) return {};
    Inflated inflated = inflateBody(file, kMaxMovieSize);
    if (!inflated.ended || !inflated.error.empty() || inflated.plain.size() > kMaxMovieSize) return {};
    write32(inflated.plain, 4, static_cast<std::uint32_t>(inflated.plain.size()));
    return std::move(inflated.plain);
}

}  // namespace pv::swf
