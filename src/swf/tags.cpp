/*
 * Walks the byte layout of a plain movie. firstTagOffset finds where tags begin from the stage
 * rectangle's bit size. scanTags steps tag header by tag header from there, stopping at the End
 * tag or at the first tag that would run past the data. readTags, actionScript3Marks and readStage
 * build on those two functions, and none of them reads beyond the bytes given.
 */
#include "swf/tags.h"

namespace pv::swf {

namespace {

constexpr std::uint8_t kActionScript3Flag = 0x08;
constexpr unsigned kLongLength = 0x3F;

}  // namespace

std::optional<std::size_t> firstTagOffset(ByteView plain) {
    if (plain.size() <= kHeaderSize) return std::nullopt;
    // The top 5 bits of the first byte after the header give the bit size of each stage
    // coordinate.
    const std::size_t bits = plain[kHeaderSize] >> 3;
    // 5 size bits plus four coordinates, rounded up to whole bytes. For example, 15-bit fields
    // need 65 bits, which is 9 bytes. The 4 bytes added after that are the frame rate and frame
    // count.
    const std::size_t rectBytes = (5 + 4 * bits + 7) / 8;
    const std::size_t offset = kHeaderSize + rectBytes + 4;
    if (offset > plain.size()) return std::nullopt;
    return offset;
}

TagScan scanTags(ByteView plain, std::size_t offset) {
    TagScan scan;
    while (offset < plain.size()) {
        std::size_t bodyStart = offset + 2;
        if (bodyStart > plain.size()) break;
        // Each header is little-endian: the upper 10 bits are the code and the lower 6 bits are a
        // short length.
        const unsigned codeAndLength = plain[offset] | (static_cast<unsigned>(plain[offset + 1]) << 8);
        const int code = static_cast<int>(codeAndLength >> 6);
        std::size_t length = codeAndLength & kLongLength;
        // A short length of 0x3F means the real length is in the next 4 bytes.
        if (length == kLongLength) {
            if (bodyStart + 4 > plain.size()) break;
            length = read32(plain, bodyStart);
            bodyStart += 4;
        }
        // The length is compared by subtraction so that a huge 32-bit length cannot overflow
        // bodyStart + length.
        if (length > plain.size() - bodyStart) break;
        scan.tags.push_back({code, offset, bodyStart, bodyStart + length});
        offset = bodyStart + length;
        // The End tag is kept in the list; nothing after it is scanned.
        if (code == kEndTag) return scan;
    }
    // When a break left the loop early, offset still points at the tag that did not fit.
    if (offset < plain.size()) scan.brokenTagAt = offset;
    return scan;
}

ActionScript3Marks actionScript3Marks(ByteView plain, const std::vector<TagSpan>& tags) {
    ActionScript3Marks marks;
    for (const TagSpan& t : tags) {
        // The flag byte is read only when the FileAttributes body is not empty.
        if (t.code == kFileAttributes && t.end > t.bodyStart && (plain[t.bodyStart] & kActionScript3Flag))
            marks.flagged = true;
        if (t.code == kDoAbc || t.code == kDoAbc2) marks.holdsAbc = true;
    }
    return marks;
}

std::vector<Tag> readTags(ByteView plain) {
    std::vector<Tag> out;
    const std::optional<std::size_t> offset = firstTagOffset(plain);
    if (!offset) return out;
    for (const TagSpan& t : scanTags(plain, *offset).tags)
        out.push_back({t.code, Bytes(plain.begin() + static_cast<std::ptrdiff_t>(t.bodyStart),
                                     plain.begin() + static_cast<std::ptrdiff_t>(t.end))});
    return out;
}

std::optional<Stage> readStage(ByteView plain) {
    const std::optional<std::size_t> offset = firstTagOffset(plain);
    if (!offset) return std::nullopt;
    // The stage rectangle: a 5-bit field size, then xmin, xmax, ymin, ymax of that size, in twips.
    const std::size_t bits = plain[kHeaderSize] >> 3;
    // Index 0 to 3 selects xmin, xmax, ymin or ymax. Bits are read most significant first, after
    // the 5 size bits.
    auto field = [&](std::size_t index) {
        std::int64_t value = 0;
        for (std::size_t i = 0; i < bits; ++i) {
            const std::size_t bit = 5 + index * bits + i;
            value = (value << 1) | ((plain[kHeaderSize + bit / 8] >> (7 - bit % 8)) & 1);
        }
        // Two's complement: if the top bit of the field is set, 2^bits is subtracted.
        if (bits > 0 && (value >> (bits - 1)) & 1) value -= std::int64_t{1} << bits;
        return value;
    };
    constexpr std::int64_t kTwipsPerPixel = 20;
    Stage stage;
    stage.widthTwips = field(1) - field(0);
    stage.heightTwips = field(3) - field(2);
    stage.width = static_cast<int>(stage.widthTwips / kTwipsPerPixel);
    stage.height = static_cast<int>(stage.heightTwips / kTwipsPerPixel);
    // 8.8 fixed point, the fraction first.
    stage.frameRate = plain[*offset - 3] + plain[*offset - 4] / 256.0;
    stage.frameCount = plain[*offset - 2] | (plain[*offset - 1] << 8);
    return stage;
}

}  // namespace pv::swf
