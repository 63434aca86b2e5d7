#include "platform/text.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace pv::text {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// One decoded character: its code point and how many bytes it took. A byte that does not start a
// well-formed sequence (a stray continuation byte, an overlong form, a surrogate, a value above
// U+10FFFF, a cut-off sequence) is taken alone and marked invalid.
struct Decoded {
    char32_t codePoint = 0;
    std::size_t size = 1;
    bool valid = true;
};

Decoded decodeAt(std::string_view s, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return {lead, 1, true};

    std::size_t size = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        size = 2;
        value = lead & 0x1Fu;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        size = 3;
        value = lead & 0x0Fu;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        size = 4;
        value = lead & 0x07u;
        minimum = 0x10000;
    } else {
        return {kReplacement, 1, false};
    }
    if (at + size > s.size()) return {kReplacement, 1, false};
    for (std::size_t i = 1; i < size; ++i) {
        const unsigned char next = byte(at + i);
        if ((next & 0xC0u) != 0x80u) return {kReplacement, 1, false};
        value = (value << 6) | (next & 0x3Fu);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return {kReplacement, 1, false};
    }
    return {value, size, true};
}

bool isValidUtf8(std::string_view s) {
    constexpr std::uint64_t kHighBits = 0x8080808080808080u;
    for (std::size_t at = 0; at < s.size();) {
        // Plain ASCII, most of any installation file, eight bytes at a time.
        if (std::uint64_t eight = 0; at + sizeof eight <= s.size()) {
            std::memcpy(&eight, s.data() + at, sizeof eight);
            if ((eight & kHighBits) == 0) {
                at += sizeof eight;
                continue;
            }
        }
        if (static_cast<unsigned char>(s[at]) < 0x80) {
            ++at;
            continue;
        }
        const Decoded d = decodeAt(s, at);
        if (!d.valid) return false;
        at += d.size;
    }
    return true;
}

// Windows-1252 bytes 0x80..0x9F; the five bytes the code page leaves undefined map to the C1
// controls of the same value, as the platform's own conversion does.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t fromCp1252(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) return kCp1252High[byte - 0x80];
    return byte;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Byte offset of the character numbered chars (0-based); the text's size when past its end.
std::size_t offsetOfChar(std::string_view s, std::size_t chars) {
    std::size_t at = 0;
    for (std::size_t counted = 0; at < s.size() && counted < chars; ++counted) at += decodeAt(s, at).size;
    return at;
}

char32_t upperChar(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 0x20;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;  // à..þ except ÷
    if (c == 0xFF) return 0x178;                               // ÿ
    // Letters above Latin-1 that Windows-1252 holds in both cases.
    if (c == 0x161 || c == 0x153 || c == 0x17E) return c - 1;  // š œ ž
    return c;
}

}  // namespace

std::string decodeFileText(std::string_view bytes) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (isValidUtf8(bytes)) {
        if (startsWith(bytes, kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
        return std::string(bytes);
    }
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (const char b : bytes) appendUtf8(out, fromCp1252(static_cast<unsigned char>(b)));
    return out;
}

std::u32string toUtf32(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const Decoded d = decodeAt(utf8, at);
        out += d.codePoint;
        at += d.size;
    }
    return out;
}

std::string fromUtf32(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char32_t c : text) appendUtf8(out, c);
    return out;
}

std::string fromCodePoint(char32_t c) {
    std::string out;
    appendUtf8(out, c);
    return out;
}

std::size_t length(std::string_view utf8) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < utf8.size(); ++count) at += decodeAt(utf8, at).size;
    return count;
}

std::string left(std::string_view utf8, std::size_t count) {
    return std::string(utf8.substr(0, offsetOfChar(utf8, count)));
}

std::string right(std::string_view utf8, std::size_t count) {
    const std::size_t total = length(utf8);
    if (count >= total) return std::string(utf8);
    return std::string(utf8.substr(offsetOfChar(utf8, total - count)));
}

std::string mid(std::string_view utf8, std::size_t start, std::size_t count) {
    const std::size_t from = offsetOfChar(utf8, start);
    const std::string_view rest = utf8.substr(from);
    return std::string(rest.substr(0, offsetOfChar(rest, count)));
}

char32_t lastChar(std::string_view utf8) {
    if (utf8.empty()) return 0;
    // Step back over at most three continuation bytes to the start of the last character.
    std::size_t at = utf8.size() - 1;
    for (int steps = 0; steps < 3 && at > 0 && (static_cast<unsigned char>(utf8[at]) & 0xC0u) == 0x80u;
         ++steps) {
        --at;
    }
    const Decoded d = decodeAt(utf8, at);
    if (at + d.size == utf8.size()) return d.codePoint;
    return kReplacement;  // the last byte does not end a well-formed character
}

std::string upper(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const Decoded d = decodeAt(utf8, at);
        if (d.valid) {
            appendUtf8(out, upperChar(d.codePoint));
        } else {
            out += utf8[at];  // keep a stray byte as it is
        }
        at += d.size;
    }
    return out;
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    return upper(a) == upper(b);
}

bool containsIgnoreCase(std::string_view haystack, std::string_view needle) {
    return upper(haystack).find(upper(needle)) != std::string::npos;
}

bool startsWith(std::string_view s, std::string_view prefix) {
    return s.starts_with(prefix);
}

bool endsWith(std::string_view s, std::string_view suffix) {
    return s.ends_with(suffix);
}

}  // namespace pv::text
