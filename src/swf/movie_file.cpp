#include "swf/movie_file.h"

#include <zlib.h>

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

    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) {
        out.error = "zlib could not start";
        return out;
    }
    const ByteView input = file.subspan(kHeaderSize);
    stream.next_in = const_cast<Bytef*>(input.data());  // zlib never writes it
    stream.avail_in = static_cast<uInt>(input.size());
    std::uint8_t chunk[65536];
    int status = Z_OK;
    while (status == Z_OK && out.plain.size() < limit) {
        stream.next_out = chunk;
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        out.plain.insert(out.plain.end(), chunk, chunk + (sizeof chunk - stream.avail_out));
        if (status == Z_BUF_ERROR && stream.avail_in == 0) {
            out.error = "the compressed data is cut short";
        } else if (status != Z_OK && status != Z_STREAM_END) {
            out.error = stream.msg ? stream.msg : "the compressed data is damaged";
        }
    }
    out.ended = status == Z_STREAM_END;
    inflateEnd(&stream);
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
