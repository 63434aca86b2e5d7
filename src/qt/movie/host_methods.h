#pragma once

// The ActionScript 2 block that the layer puts into frame 1 of every movie it loads: it offers
// the player control's methods to the page (GotoFrame, Play, StopPlay, CurrentFrame, SetVariable,
// TSetProperty), reports each change of the main timeline's frame and whether anything in the
// movie moves, and says when it is ready.
// When the page has calls waiting that decide the frame, the block holds the movie on frame 1
// so that it plays none of the frames they would skip.

#include <cstdint>
#include <vector>

namespace pv::movie {

// Command words the block sends through fscommand, each with the frame shown (0-based) as its
// argument; the page keeps them from the host.
inline constexpr const char* kMethodsWord = "__pv_methods";  // the methods are there (frame 1)
inline constexpr const char* kReadyWord = "__pv_ready";      // frame 1 is complete: calls may come
inline constexpr const char* kFrameWord = "__pv_frame";      // the frame changed
// Whether anything in the movie moves: sent when the frames of the main timeline and of every
// clip in it (and whether any clip has an enter-frame handler) stay the same for kStillTicks
// frames in a row, and when they change again after that.
inline constexpr const char* kStillWord = "__pv_still";
inline constexpr const char* kMovingWord = "__pv_moving";
inline constexpr std::int32_t kStillTicks = 2;

// The page's function that the block asks, through ExternalInterface.call(kHoldFunction, key),
// whether to hold the movie on frame 1; key is the flash variable kKeyVariable the page gives
// the movie, naming its player and load.
inline constexpr const char* kHoldFunction = "__pvHold";
inline constexpr const char* kKeyVariable = "__pvKey";

// Depth of the empty clip whose enter-frame event watches the frame: high, out of the way of
// the depths that movies place things at.
inline constexpr std::int32_t kWatcherDepth = 1048574;

std::vector<std::uint8_t> hostMethodsActions();

}  // namespace pv::movie
