#pragma once

// The order Tab visits a window's inputs, the same in every front end: the order a reader meets
// them on the screen, row by row from the top and left to right within a row.

#include <cstddef>
#include <vector>

#include "platform/control.h"

namespace pv {

// A box on the screen, in whole pixels.
struct PixelRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// Edges are rounded, not sizes, so neighbours that touch in twips touch on screen.
PixelRect pixelRect(double left, double top, double width, double height, double twipsPerPixel);

// Indices into rects, in reading order; equal places keep their given order. Rectangles whose
// tops lie within half the lower one's height of each other share a row, so boxes beside each
// other that differ by a pixel or two still read as one row.
std::vector<std::size_t> readingOrder(const std::vector<PixelRect>& rects);

// The window's inputs in the order Tab visits them, whether or not they can take the focus now:
// reading order of where they lie in the window, at the screen's scale. Inputs in one place keep
// the order they were made in.
std::vector<Control*> tabOrder(const Window& window, double twipsPerPixel);

}  // namespace pv
