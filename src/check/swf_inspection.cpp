#include "check/swf_inspection.h"

#include <zlib.h>

#include <cctype>
#include <cstdio>

namespace pv::check {

namespace {

constexpr std::size_t kHeaderSize = 8;
// A declared length past this is a broken or hostile header, not a catalogue movie.
constexpr std::uint32_t kMaxMovieSize = 256u * 1024u * 1024u;
// How far an inflated body may run past its declared length before inflating stops.
constexpr std::size_t kOverrunShown = 64 * 1024;
constexpr int kEndTag = 0;
constexpr int kFileAttributes = 69;
constexpr int kDoAbc = 72;
constexpr int kDoAbc2 = 82;
constexpr unsigned kActionScript3Flag = 0x08;

unsigned byteAt(std::string_view b, std::size_t at) {
    return static_cast<unsigned char>(b[at]);
}

std::uint32_t read32(std::string_view b, std::size_t at) {
    return byteAt(b, at) | (byteAt(b, at + 1) << 8) | (byteAt(b, at + 2) << 16) |
           (static_cast<std::uint32_t>(byteAt(b, at + 3)) << 24);
}

std::string bytesText(std::size_t n) {
    return std::to_string(n) + (n == 1 ? " byte" : " bytes");
}

// The first bytes of something that is not a movie, as the message shows them.
std::string describeSignature(std::string_view bytes) {
    const std::string_view head = bytes.substr(0, 3);
    bool printable = true;
    for (const char c : head) printable = printable && std::isprint(static_cast<unsigned char>(c));
    if (printable) return "\"" + std::string(head) + "\"";
    std::string hex = "the bytes";
    for (const char c : head) {
        char digits[4];
        std::snprintf(digits, sizeof digits, " %02X", static_cast<unsigned char>(c));
        hex += digits;
    }
    return hex;
}

struct Inflated {
    std::string plain;  // header (as FWS) and inflated body
    std::string error;  // why inflating stopped early; empty when the stream ended well
};

// Inflates a CWS body, stopping a little past the declared size so that a hostile stream cannot
// fill the memory.
Inflated inflateBody(std::string_view file, std::uint32_t declared) {
    Inflated out;
    out.plain.assign(file.substr(0, kHeaderSize));
    out.plain[0] = 'F';
    const std::size_t limit = declared + kOverrunShown;

    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) {
        out.error = "zlib could not start";
        return out;
    }
    std::string_view input = file.substr(kHeaderSize);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));  // zlib never writes it
    stream.avail_in = static_cast<uInt>(input.size());
    char chunk[65536];
    int status = Z_OK;
    while (status == Z_OK && out.plain.size() < limit) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        out.plain.append(chunk, sizeof chunk - stream.avail_out);
        if (status == Z_BUF_ERROR && stream.avail_in == 0) {
            out.error = "the compressed data is cut short";
        } else if (status != Z_OK && status != Z_STREAM_END) {
            out.error = stream.msg ? stream.msg : "the compressed data is damaged";
        }
    }
    inflateEnd(&stream);
    return out;
}

// What follows the header: the stage rectangle, frame rate and frame count, then the tags of
// the main timeline up to the End tag. When the length is already known to be wrong, a tag running
// past the end is that same fault and not reported again.
void inspectBody(std::string_view plain, bool lengthRight, SwfInspection& result) {
    if (plain.size() <= kHeaderSize) {
        result.problems.push_back(
            "expected the stage size, frame rate and frame count after the header, found the end of the "
            "movie");
        return;
    }
    const std::size_t rectBits = byteAt(plain, kHeaderSize) >> 3;
    std::size_t offset = kHeaderSize + (5 + 4 * rectBits + 7) / 8 + 4;
    if (offset > plain.size()) {
        result.problems.push_back(
            "expected the stage size, frame rate and frame count after the header, found the end of the "
            "movie");
        return;
    }
    bool flaggedAs3 = false;
    bool holdsAbc = false;
    for (int tagNumber = 1; offset < plain.size(); ++tagNumber) {
        const std::size_t start = offset;
        std::size_t length = 0;
        std::size_t bodyStart = offset + 2;
        int code = -1;
        if (bodyStart <= plain.size()) {
            const unsigned codeAndLength = byteAt(plain, offset) | (byteAt(plain, offset + 1) << 8);
            code = static_cast<int>(codeAndLength >> 6);
            length = codeAndLength & 0x3F;
            if (length == 0x3F) {
                bodyStart += 4;
                if (bodyStart <= plain.size()) length = read32(plain, offset + 2);
            }
        }
        if (bodyStart > plain.size() || length > plain.size() - bodyStart) {
            if (!lengthRight) break;
            result.problems.push_back(
                "expected tag " + std::to_string(tagNumber) + " (at byte " + std::to_string(start) +
                ") to fit in the movie, found it runs past the end: the movie is damaged");
            break;
        }
        if (code == kFileAttributes && length > 0 && (byteAt(plain, bodyStart) & kActionScript3Flag))
            flaggedAs3 = true;
        if (code == kDoAbc || code == kDoAbc2) holdsAbc = true;
        offset = bodyStart + length;
        if (code == kEndTag) break;
    }
    if (flaggedAs3 || holdsAbc) {
        result.actionScript3 = true;
        result.problems.push_back(
            std::string("expected ActionScript 1 or 2, found an ActionScript 3 movie (") +
            (holdsAbc ? "it holds DoABC code" : "its FileAttributes tag says so") +
            "), which the movie layer cannot drive: its commands would not reach the program");
    }
}

}  // namespace

SwfInspection inspectSwf(std::string_view bytes) {
    SwfInspection result;
    const std::string expectedMovie = "expected an SWF movie (signature FWS, CWS or ZWS), found ";
    if (bytes.empty()) {
        result.problems.push_back(expectedMovie + "an empty file");
        return result;
    }
    const bool hasSignature = bytes.size() >= 3 && bytes.substr(1, 2) == "WS" &&
                              (bytes[0] == 'F' || bytes[0] == 'C' || bytes[0] == 'Z');
    if (!hasSignature) {
        result.problems.push_back(expectedMovie + describeSignature(bytes));
        return result;
    }
    if (bytes.size() < kHeaderSize) {
        result.problems.push_back(expectedMovie + "only " + bytesText(bytes.size()));
        return result;
    }
    result.isSwf = true;
    result.compression = bytes[0] == 'F'   ? SwfCompression::None
                         : bytes[0] == 'C' ? SwfCompression::Zlib
                                           : SwfCompression::Lzma;
    result.version = static_cast<int>(byteAt(bytes, 3));
    result.declaredLength = read32(bytes, 4);

    if (result.version == 0) result.problems.push_back("expected an SWF version of 1 or more, found 0");
    if (result.compression == SwfCompression::Lzma) {
        result.problems.push_back(
            "expected a plain (FWS) or zlib-compressed (CWS) movie, found an LZMA-compressed one (ZWS), "
            "which "
            "the movie layer cannot drive");
        return result;
    }
    if (result.declaredLength < kHeaderSize || result.declaredLength > kMaxMovieSize) {
        result.problems.push_back("expected a declared length from 8 to " + std::to_string(kMaxMovieSize) +
                                  " bytes in the header, found " + std::to_string(result.declaredLength));
        return result;
    }

    if (result.compression == SwfCompression::None) {
        const bool lengthRight = bytes.size() == result.declaredLength;
        if (!lengthRight) {
            result.problems.push_back(
                "expected the " + bytesText(result.declaredLength) + " its header declares, found " +
                std::to_string(bytes.size()) +
                (bytes.size() < result.declaredLength ? ": the movie is cut short" : ""));
        }
        inspectBody(bytes, lengthRight, result);
        return result;
    }

    const Inflated inflated = inflateBody(bytes, result.declaredLength);
    if (!inflated.error.empty()) {
        result.problems.push_back(
            "expected zlib-compressed data after the CWS header, found data that does "
            "not inflate (" +
            inflated.error + ")");
    } else if (inflated.plain.size() != result.declaredLength) {
        const bool overran = inflated.plain.size() > result.declaredLength;
        result.problems.push_back("expected the " + bytesText(result.declaredLength) +
                                  " its header declares once inflated, found " +
                                  (overran ? "more" : std::to_string(inflated.plain.size())));
    }
    if (inflated.error.empty())
        inspectBody(inflated.plain, inflated.plain.size() == result.declaredLength, result);
    return result;
}

}  // namespace pv::check
