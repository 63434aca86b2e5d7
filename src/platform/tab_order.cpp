/*
 * Orders a window's inputs for Tab. tabOrder collects the inputs from window.controls(),
 * placeInWindow turns each one's twip offsets, which are relative to its container, into a pixel
 * box in window coordinates, and readingOrder groups the boxes into rows and returns indices that
 * tabOrder maps back to the inputs.
 */
#include "platform/tab_order.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace pv {

namespace {

int toPixels(double twips, double twipsPerPixel) {
    return static_cast<int>(std::lround(twips / twipsPerPixel));
}

// Where the control lies in its window: its place summed up through its containers.
PixelRect placeInWindow(const Control& control, double twipsPerPixel) {
    double left = 0;
    double top = 0;
    // Offsets add up through every container below the window: a button at 120 twips inside a
    // panel at 300 twips lands at 420.
    for (const Control* at = &control; at && at->kind() != ControlKind::Window; at = at->parent()) {
        left += at->left();
        top += at->top();
    }
    return pixelRect(left, top, control.width(), control.height(), twipsPerPixel);
}

}  // namespace

PixelRect pixelRect(double left, double top, double width, double height, double twipsPerPixel) {
    const int x = toPixels(left, twipsPerPixel);
    const int y = toPixels(top, twipsPerPixel);
    // At 15 twips a pixel, left 10 and width 10 give x = lround(0.67) = 1 and a right edge of
    // lround(1.33) = 1, so the width is 0. The max keeps a negative width from going below 0.
    return {x, y, std::max(0, toPixels(left + width, twipsPerPixel) - x),
            std::max(0, toPixels(top + height, twipsPerPixel) - y)};
}

std::vector<std::size_t> readingOrder(const std::vector<PixelRect>& rects) {
    std::vector<std::size_t> byTop(rects.size());
    std::iota(byTop.begin(), byTop.end(), std::size_t{0});
    std::stable_sort(byTop.begin(), byTop.end(),
                     [&rects](std::size_t a, std::size_t b) { return rects[a].top < rects[b].top; });
    std::vector<std::size_t> order;
    order.reserve(rects.size());
    std::size_t rowStart = 0;
    while (rowStart < byTop.size()) {
        const PixelRect& first = rects[byTop[rowStart]];
        std::size_t rowEnd = rowStart + 1;
        while (rowEnd < byTop.size()) {
            const PixelRect& next = rects[byTop[rowEnd]];
            // Each box is measured against the row's first box, not the previous one, so a row
            // cannot drift downward. Tops 0 and 8 with heights 20 give a tolerance of 10, so they
            // share a row. The floor of 1 still joins boxes of zero height whose tops differ by
            // one pixel.
            const int tolerance = std::max(1, std::min(first.height, next.height) / 2);
            if (next.top - first.top > tolerance) break;
            ++rowEnd;
        }
        // The sort is stable, so boxes with equal left edges keep their top-then-input order.
        std::stable_sort(byTop.begin() + static_cast<std::ptrdiff_t>(rowStart),
                         byTop.begin() + static_cast<std::ptrdiff_t>(rowEnd),
                         [&rects](std::size_t a, std::size_t b) { return rects[a].left < rects[b].left; });
        order.insert(order.end(), byTop.begin() + static_cast<std::ptrdiff_t>(rowStart),
                     byTop.begin() + static_cast<std::ptrdiff_t>(rowEnd));
        rowStart = rowEnd;
    }
    return order;
}

std::vector<Control*> tabOrder(const Window& window, double twipsPerPixel) {
    // This also catches NaN, which fails every comparison.
    if (!(twipsPerPixel > 0)) twipsPerPixel = 15;  // 96 pixels an inch
    std::vector<Control*> inputs;
    for (Control* control : window.controls()) {
        if (isInput(control->kind())) inputs.push_back(control);
    }
    std::vector<PixelRect> places;
    places.reserve(inputs.size());
    for (const Control* input : inputs) places.push_back(placeInWindow(*input, twipsPerPixel));
    std::vector<Control*> ordered;
    ordered.reserve(inputs.size());
    for (std::size_t i : readingOrder(places)) ordered.push_back(inputs[i]);
    return ordered;
}

}  // namespace pv
