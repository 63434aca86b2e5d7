/*
 * Judges a movie file's bytes against what the movie layer can drive, stage by stage: the file is
 * non-empty, has a known signature and a readable header, a nonzero version, no LZMA, and a
 * declared length in range, and then the body is scanned. Each failing stage up to the length
 * check adds one problem and returns; version 0 is noted but inspection goes on. A plain movie's
 * body is scanned in place, while a zlib body is first inflated under a cap and scanned only if it
 * inflates. A flag passed to inspectBody keeps a length already reported wrong from being reported
 * again as a tag overrun.
 */
#include "check/swf_inspection.h"

#include <cctype>
#include <cstdio>

#include "swf/tags.h"

namespace pv::check {

namespace {

// How far an inflated body may run past its declared length before inflating stops.
constexpr std::size_t kOverrunShown = 64 * 1024;

std::string bytesText(std::size_t n) {
    return std::to_string(n) + (n == 1 ? " byte" : " bytes");
}

// The first bytes of something that is not a movie, as the message shows them.
std::string describeSignature(std::string_view bytes) {
    // The signature sits in the first three bytes; a shorter file shows what it has.
    const std::string_view head = bytes.substr(0, 3);
    bool printable = true;
    for (const char c : head) printable = printable && std::isprint(static_cast<unsigned char>(c));
    if (printable) return "\"" + std::string(head) + "\"";
    std::string hex = "the bytes";
    for (const char c : head) {
        char digits[4];
        // Each byte takes three characters plus the terminator, so digits[4] fits. Example: bytes
        // 0x00 0x01 0x02 give "the bytes 00 01 02".
        std::snprintf(digits, sizeof digits, " %02X", static_cast<unsigned char>(c));
        hex += digits;
    }
    return hex;
}

// What follows the header: the stage rectangle, frame rate and frame count, then the tags of
// the main timeline up to the End tag. When the length is already known to be wrong, a tag running
// past the end is that same fault and not reported again.
void inspectBody(swf::ByteView plain, bool lengthRight, SwfInspection& result) {
    // No offset means the stage rectangle, rate and count do not fit in the bytes.
    const std::optional<std::size_t> firstTag = swf::firstTagOffset(plain);
    if (!firstTag) {
        result.problems.push_back(
            "expected the stage size, frame rate and frame count after the header, found the end of the "
            "movie");
        return;
    }
    const swf::TagScan scan = swf::scanTags(plain, *firstTag);
    if (scan.brokenTagAt && lengthRight) {
        // The broken tag's number is one past the tags scanned intact.
        result.problems.push_back("expected tag " + std::to_string(scan.tags.size() + 1) + " (at byte " +
                                  std::to_string(*scan.brokenTagAt) +
                                  ") to fit in the movie, found it runs past the end: the movie is damaged");
    }
    // Searched only in the intact tags, even when a later tag was broken.
    const swf::ActionScript3Marks marks = swf::actionScript3Marks(plain, scan.tags);
    if (marks.any()) {
        result.actionScript3 = true;
        result.problems.push_back(
            std::string("expected ActionScript 1 or 2, found an ActionScript 3 movie (") +
            (marks.holdsAbc ? "it holds DoABC code" : "its FileAttributes tag says so") +
            "), which the movie layer cannot drive: its commands would not reach the program");
    }
}

}  // namespace

SwfInspection inspectSwf(std::string_view text) {
    SwfInspection result;
    // A byte view over the same storage as text, so text must outlive it.
    const swf::ByteView bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    const std::string expectedMovie = "expected an SWF movie (signature FWS, CWS or ZWS), found ";
    if (bytes.empty()) {
        result.problems.push_back(expectedMovie + "an empty file");
        return result;
    }
    if (!swf::signatureOf(bytes)) {
        result.problems.push_back(expectedMovie + describeSignature(text));
        return result;
    }
    const std::optional<swf::FileHeader> header = swf::readFileHeader(bytes);
    if (!header) {
        // The signature is known, but there are too few bytes for the header.
        result.problems.push_back(expectedMovie + "only " + bytesText(bytes.size()));
        return result;
    }
    result.isSwf = true;
    result.compression = header->compression;
    result.version = header->version;
    result.declaredLength = header->declaredLength;

    if (result.version == 0) result.problems.push_back("expected an SWF version of 1 or more, found 0");
    if (result.compression == SwfCompression::Lzma) {
        result.problems.push_back(
            "expected a plain (FWS) or zlib-compressed (CWS) movie, found an LZMA-compressed one (ZWS), "
            "which "
            "the movie layer cannot drive");
        // LZMA stops here, and neither the length nor the body is checked.
        return result;
    }
    // Bounds the declared length before it sizes the inflate cap below.
    if (result.declaredLength < swf::kHeaderSize || result.declaredLength > swf::kMaxMovieSize) {
        result.problems.push_back("expected a declared length from 8 to " +
                                  std::to_string(swf::kMaxMovieSize) + " bytes in the header, found " +
                                  std::to_string(result.declaredLength));
        return result;
    }

    if (result.compression == SwfCompression::None) {
        // A plain movie must be exactly its declared length; a longer file gets the message
        // without the cut-short ending.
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

    // Inflating stops at the declared length plus 64 KiB, so a body holding more than it claims
    // cannot grow past that.
    const swf::Inflated inflated = swf::inflateBody(bytes, result.declaredLength + kOverrunShown);
    if (!inflated.error.empty()) {
        result.problems.push_back(
            "expected zlib-compressed data after the CWS header, found data that does "
            "not inflate (" +
            inflated.error + ")");
    } else if (inflated.plain.size() != result.declaredLength) {
        // At the cap the true size is unknown, so an overrun reads "more" rather than a number.
        const bool overran = inflated.plain.size() > result.declaredLength;
        result.problems.push_back("expected the " + bytesText(result.declaredLength) +
                                  " its header declares once inflated, found " +
                                  (overran ? "more" : std::to_string(inflated.plain.size())));
    }
    // A failed inflate leaves nothing to scan; a size mismatch still scans but does not report
    // overruns twice.
    if (inflated.error.empty())
        inspectBody(inflated.plain, inflated.plain.size() == result.declaredLength, result);
    return result;
}

}  // namespace pv::check
