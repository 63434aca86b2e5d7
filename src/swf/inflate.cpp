#include "swf/movie_file.h"

#include <zlib.h>

// zlib's inflating, kept apart from the reading so that a build without zlib (the web edition)
// can put its own in its place.
namespace pv::swf {

void inflateStream(ByteView input, std::size_t limit, Inflated& out) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) {
        out.error = "zlib could not start";
        return;
    }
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
}

}  // namespace pv::swf
