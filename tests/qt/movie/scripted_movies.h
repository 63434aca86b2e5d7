#pragma once

// Small movies whose only content is a script, for the sleeping tests: each paints its whole
// stage in one colour and changes it by itself later (an interval, a timeout, a sound,
// a load).

#include <QColor>
#include <cstdint>
#include <string>
#include <vector>

#include "qt/movie/avm1_writer.h"

namespace pv::movie::testing {

inline constexpr std::int32_t kRed = 0xCC0000;
inline constexpr std::int32_t kBlue = 0x0000CC;
inline const QColor kRedColour(0xCC, 0x00, 0x00);
inline const QColor kBlueColour(0x00, 0x00, 0xCC);

// _root.paint(colour) fills the 100 x 100 stage; _root.flip() paints red and blue in turn.
void definePainting(Avm1Writer& w);

// One-frame movie (SWF 8, 100 x 100 pixels, 30 frames a second) running the actions.
std::vector<std::uint8_t> scriptedMovie(const Avm1Writer& actions);

// An SWF `version` movie of `frames` empty frames that stops on the last.
std::vector<std::uint8_t> framesMovie(int version, int frames);

// Frame 1 paints red and stops, frame 2 paints blue and stops.
std::vector<std::uint8_t> twoColourMovie();

// Paints red, plays a tone of `seconds` (an exported sound) and paints blue when it has ended.
std::vector<std::uint8_t> soundMovie(int seconds);

// Paints red, then flips every periodMs through setInterval.
std::vector<std::uint8_t> slideshowMovie(int periodMs);
// Paints red, then flips every periodMs through a chain of setTimeout (a clock).
std::vector<std::uint8_t> clockMovie(int periodMs);
// Paints red, loads url through a new `className` (LoadVars or XML) and paints blue once the
// answer is in (not when the load fails).
std::vector<std::uint8_t> loadingMovie(const std::string& className, const std::string& url);

}  // namespace pv::movie::testing
