/*
 * Makes a movie callable from the host by splicing a DoAction tag into its plain (FWS) form. LZMA
 * and non-movie inputs are rejected first, from the header alone. Then the plain form is built,
 * its tags are scanned, and ActionScript 3 movies are turned away. Every refusal returns the
 * original bytes with a warning. On success the file length in the header is rewritten to cover
 * the inserted tag.
 */
#include "swf/prepared_movie.h"

#include <optional>

#include "swf/tags.h"

namespace pv::swf {

namespace {

Bytes doActionTag(const Bytes& actions) {
    // Always the long form: the block's length does not then decide the header's shape.
    Bytes tag;
    // The code is shifted left by 6 and the length field is set to 0x3F, meaning a 32-bit length
    // follows. For DoAction (12) this gives 0x33F, written low byte first as 0x3F 0x03.
    const unsigned header = (kDoAction << 6) | 0x3F;
    tag.push_back(static_cast<std::uint8_t>(header & 0xFF));
    tag.push_back(static_cast<std::uint8_t>(header >> 8));
    // Bytes 2 to 5 hold the 32-bit body length written just below.
    tag.resize(6);
    write32(tag, 2, static_cast<std::uint32_t>(actions.size()));
    tag.insert(tag.end(), actions.begin(), actions.end());
    return tag;
}

PreparedMovie unchanged(ByteView file, int version, std::string warning) {
    return PreparedMovie{Bytes(file.begin(), file.end()), false, std::move(warning), version};
}

}  // namespace

PreparedMovie prepareMovie(ByteView file, const Bytes& actions) {
    const std::optional<FileHeader> header = readFileHeader(file);
    if (header && header->compression == Compression::Lzma) {
        return unchanged(file, header->version,
                         "LZMA-compressed (ZWS) movie: loaded without the host methods");
    }
    if (!header) return unchanged(file, 0, "not an SWF movie (expected the signature FWS or CWS)");
    Bytes plain = plainForm(file);
    const std::optional<std::size_t> offset = firstTagOffset(plain);
    if (!offset)
        return unchanged(file, header->version,
                         "damaged SWF movie (the header or compressed data is broken)");
    const std::vector<TagSpan> tags = scanTags(plain, *offset).tags;
    if (actionScript3Marks(plain, tags).any()) {
        return unchanged(file, header->version, "ActionScript 3 movie: loaded without the host methods");
    }

    std::size_t insertAt = *offset;
    // A FileAttributes tag must stay first, so the new tag goes right after it.
    if (!tags.empty() && tags.front().code == kFileAttributes) insertAt = tags.front().end;
    const Bytes tag = doActionTag(actions);
    plain.insert(plain.begin() + static_cast<std::ptrdiff_t>(insertAt), tag.begin(), tag.end());
    // The header's 32-bit length at offset 4 counts the whole file, so it must follow the
    // insertion.
    write32(plain, 4, static_cast<std::uint32_t>(plain.size()));
    return PreparedMovie{std::move(plain), true, {}, header->version};
}

}  // namespace pv::swf
