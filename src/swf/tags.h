#pragma once

// The main timeline of a plain (FWS) movie: the stage, frame rate and frame count after the
// header, then the tags up to the End tag.

#include <cstdint>
#include <optional>
#include <vector>

#include "swf/movie_file.h"

namespace pv::swf {

inline constexpr int kEndTag = 0;
inline constexpr int kDoAction = 12;
inline constexpr int kFileAttributes = 69;
inline constexpr int kDoAbc = 72;
inline constexpr int kDoAbc2 = 82;

// Offset of the first tag: after the header, the stage rectangle, the frame rate and the frame
// count. Nothing when those are cut short.
std::optional<std::size_t> firstTagOffset(ByteView plain);

struct TagSpan {
    int code = 0;
    std::size_t start = 0;  // the tag header
    std::size_t bodyStart = 0;
    std::size_t end = 0;  // one past the body
};

struct TagScan {
    std::vector<TagSpan> tags;  // up to and with the End tag, or up to the first that does not fit
    // The start of a tag that runs past the end of the data (even a lone byte); nothing when the
    // scan ended on an End tag or exactly at the end.
    std::optional<std::size_t> brokenTagAt;
};

TagScan scanTags(ByteView plain, std::size_t firstTag);

// What marks a movie as ActionScript 3: its FileAttributes flag, or DoABC code.
struct ActionScript3Marks {
    bool flagged = false;
    bool holdsAbc = false;
    bool any() const { return flagged || holdsAbc; }
};
ActionScript3Marks actionScript3Marks(ByteView plain, const std::vector<TagSpan>& tags);

// A movie's tags, for tests and readers: code and body of each tag of the main timeline.
struct Tag {
    int code = 0;
    Bytes body;
};
std::vector<Tag> readTags(ByteView plain);

// What a plain movie's header says after the file header: the stage, frames a second and the
// frame count. Nothing when the header is cut short.
struct Stage {
    double frameRate = 0;
    int width = 0;  // in whole pixels
    int height = 0;
    std::int64_t widthTwips = 0;  // a pixel is 20 twips
    std::int64_t heightTwips = 0;
    int frameCount = 0;
};
std::optional<Stage> readStage(ByteView plain);

}  // namespace pv::swf
