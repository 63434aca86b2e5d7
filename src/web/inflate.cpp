// Inflating a compressed movie in the browser, where the page's inflate library takes zlib's place.

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdlib>

#include "swf/movie_file.h"

namespace {

// Inflates `size` bytes at `data`; writes a buffer it allocates to `out` and returns its length,
// or -1 when the stream is damaged, -2 when it is cut short.
EM_JS(int, js_inflate, (const unsigned char* data, int size, unsigned char** out), {
    const inflator = new pako.Inflate();
    try {
        inflator.push(HEAPU8.subarray(data, data + size), true);
    } catch (e) {
        return -1;
    }
    if (inflator.err) return -1;
    if (!inflator.ended || !(inflator.result instanceof Uint8Array)) return -2;
    const bytes = inflator.result;
    const buffer = _malloc(Math.max(1, bytes.length));
    HEAPU8.set(bytes, buffer);
    HEAPU32[out >> 2] = buffer;
    return bytes.length;
});

}  // namespace

namespace pv::swf {

void inflateStream(ByteView input, std::size_t limit, Inflated& out) {
    unsigned char* buffer = nullptr;
    const int size = js_inflate(input.data(), static_cast<int>(input.size()), &buffer);
    if (size == -1) {
        out.error = "the compressed data is damaged";
        return;
    }
    if (size == -2) {
        out.error = "the compressed data is cut short";
        return;
    }
    const std::size_t room = limit > out.plain.size() ? limit - out.plain.size() : 0;
    const std::size_t kept = std::min(static_cast<std::size_t>(size), room);
    out.plain.insert(out.plain.end(), buffer, buffer + kept);
    std::free(buffer);
    out.ended = kept == static_cast<std::size_t>(size);
}

}  // namespace pv::swf
