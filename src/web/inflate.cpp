// qUncompress for the WebAssembly build (see qt_compat/QByteArray).

#include <emscripten/emscripten.h>

#include <QByteArray>
#include <algorithm>
#include <cstdlib>

namespace {

// Writes the inflated bytes to a buffer it allocates; -1 when the stream is broken or longer
// than declared.
EM_JS(int, js_inflate, (const char* data, int size, int declared, char** out), {
    let bytes;
    try {
        bytes = pako.inflate(HEAPU8.subarray(data, data + size));
    } catch (e) {
        return -1;
    }
    if (bytes.length > declared) return -1;
    const buffer = _malloc(Math.max(1, bytes.length));
    HEAPU8.set(bytes, buffer);
    HEAPU32[out >> 2] = buffer;
    return bytes.length;
});

}  // namespace

QByteArray qUncompress(const QByteArray& data) {
    if (data.size() < 4) return {};
    const auto* head = reinterpret_cast<const unsigned char*>(data.data());
    const unsigned long declared =
        (static_cast<unsigned long>(head[0]) << 24) | (head[1] << 16) | (head[2] << 8) | head[3];
    char* buffer = nullptr;
    const int size = js_inflate(data.data() + 4, static_cast<int>(data.size() - 4),
                                static_cast<int>(std::min(declared, 0x7fffffffUL)), &buffer);
    if (size < 0) return {};
    QByteArray out(std::string(buffer, static_cast<std::size_t>(size)));
    std::free(buffer);
    return out;
}
