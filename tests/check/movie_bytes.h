#pragma once

// Small SWF movies made in memory, sound or broken in one chosen way.

#include <zlib.h>

#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>

namespace pv::check::testing {

inline std::string le16(unsigned v) {
    return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
}

inline std::string le32(std::uint32_t v) {
    return le16(v & 0xFFFF) + le16(v >> 16);
}

// A tag in the short form when its body allows, else the long form.
inline std::string tag(int code, const std::string& body) {
    const auto c = static_cast<unsigned>(code) << 6;
    if (body.size() < 0x3F) return le16(c | static_cast<unsigned>(body.size())) + body;
    return le16(c | 0x3F) + le32(static_cast<std::uint32_t>(body.size())) + body;
}

inline constexpr int kShowFrame = 1;
inline constexpr int kDoAction = 12;
inline constexpr int kFileAttributes = 69;
inline constexpr int kDoAbc = 72;
inline constexpr int kDoAbc2 = 82;

inline std::string showFrame() {
    return tag(kShowFrame, "");
}
inline std::string endTag() {
    return tag(0, "");
}
inline std::string fileAttributes(bool actionScript3) {
    return tag(kFileAttributes, std::string(1, actionScript3 ? 0x08 : 0x00) + std::string(3, '\0'));
}

// An uncompressed movie: header, an empty stage rectangle, 12 frames a second, one frame, then
// the tags as given (an End tag is not added).
inline std::string plainMovie(std::initializer_list<std::string> tags, int version = 8) {
    std::string body = std::string(1, '\0') + le16(12 << 8) + le16(1);
    for (const std::string& t : tags) body += t;
    const auto length = static_cast<std::uint32_t>(8 + body.size());
    return std::string("FWS") + static_cast<char>(version) + le32(length) + body;
}

inline std::string soundMovie() {
    return plainMovie({tag(kDoAction, std::string(1, '\0')), showFrame(), endTag()});
}

// The same movie in the CWS form.
inline std::string compressedMovie(const std::string& plain) {
    uLongf size = compressBound(static_cast<uLong>(plain.size() - 8));
    std::string packed(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size,
                  reinterpret_cast<const Bytef*>(plain.data() + 8), static_cast<uLong>(plain.size() - 8),
                  Z_BEST_COMPRESSION) != Z_OK) {
        throw std::runtime_error("compress2 failed");
    }
    packed.resize(size);
    return "C" + plain.substr(1, 7) + packed;
}

}  // namespace pv::check::testing
