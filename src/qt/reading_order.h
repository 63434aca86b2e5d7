#pragma once

// The order in which a reader meets rectangles on a screen: row by row from the top, and left to
// right within a row. Rectangles whose tops lie within half the lower one's height of each other
// share a row, so boxes beside each other that differ by a pixel or two still read as one row.

#include <QRect>
#include <cstddef>
#include <vector>

namespace pv::qt {

// Indices into rects, in reading order; equal places keep their given order.
std::vector<std::size_t> readingOrder(const std::vector<QRect>& rects);

}  // namespace pv::qt
