#pragma once

// The ActionScript block that the layer puts into frame 1 of every movie it loads: it offers the
// player control's methods to the page (GotoFrame, Play, StopPlay, CurrentFrame, SetVariable,
// TSetProperty) and says when they are there, in movies of any SWF version. It adds nothing the
// movie can see: no clip, no variable, no global; a movie too old to see the player's
// ExternalInterface gets it shown only while the block takes it, and hidden again.
// The page follows the frame by asking CurrentFrame after each of the player's frames, and tells
// stillness by what the player shows, so the movie does no work for the layer while it plays.
// When the page has calls waiting that decide the frame, the block holds the movie on frame 1
// so that it plays none of the frames they would skip.

#include <cstdint>
#include <string>
#include <vector>

namespace pv::movie {

// Sent through fscommand once the methods are there, with the frame shown (0-based); the page
// keeps it from the host.
inline constexpr const char* kMethodsWord = "__pv_methods";

// The page's function that the block asks, through ExternalInterface.call(kHoldFunction, key),
// what to do each time frame 1 runs; key names the player and load. Its answers:
inline constexpr const char* kHoldFunction = "__pvHold";
inline constexpr std::int32_t kAlreadySetUp = 0;  // frame 1 again: nothing to do
inline constexpr std::int32_t kSetUpAndPlay = 1;
inline constexpr std::int32_t kSetUpAndHold = 2;

// While a movie has an interval running or a timeout waiting, something in it will change by
// itself: its setInterval, setTimeout, clearInterval and clearTimeout (each still the player's
// own, called through) tell the page through ExternalInterface.call(kTimerFunction, key, kind,
// id, delay), so that it keeps the player awake.
inline constexpr const char* kTimerFunction = "__pvTimer";
inline constexpr std::int32_t kTimerCleared = 0;
inline constexpr std::int32_t kIntervalStarted = 1;
inline constexpr std::int32_t kTimeoutStarted = 2;  // delay: its milliseconds

// The SWF version from which the player's `flash` package is visible to movies.
inline constexpr int kFlashPackageVersion = 8;

// key: the page's name for the player and load; swfVersion: the movie's.
std::vector<std::uint8_t> hostMethodsActions(const std::string& key, int swfVersion);

}  // namespace pv::movie
