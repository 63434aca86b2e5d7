/*
 * Sorts rectangle indices by top edge, cuts that list into rows, sorts each row by left edge and
 * appends the rows in turn. An empty input gives an empty order.
 */
#include "qt/reading_order.h"

#include <algorithm>
#include <numeric>

namespace pv::qt {

std::vector<std::size_t> readingOrder(const std::vector<QRect>& rects) {
    std::vector<std::size_t> byTop(rects.size());
    std::iota(byTop.begin(), byTop.end(), std::size_t{0});
    std::stable_sort(byTop.begin(), byTop.end(),
                     [&rects](std::size_t a, std::size_t b) { return rects[a].top() < rects[b].top(); });
    std::vector<std::size_t> order;
    order.reserve(rects.size());
    std::size_t rowStart = 0;
    while (rowStart < byTop.size()) {
        const QRect& first = rects[byTop[rowStart]];
        std::size_t rowEnd = rowStart + 1;
        while (rowEnd < byTop.size()) {
            const QRect& next = rects[byTop[rowEnd]];
            // Each candidate is measured against the row's first rectangle, not the one before it,
            // so a row cannot creep downward. Example: tops 10 and 18 with heights 20 and 30 give
            // a tolerance of min(20, 30) / 2 = 10. The gap of 8 is within it, so both share a row.
            const int tolerance = std::max(1, std::min(first.height(), next.height()) / 2);
            if (next.top() - first.top() > tolerance) break;
            ++rowEnd;
        }
        std::stable_sort(
            byTop.begin() + static_cast<std::ptrdiff_t>(rowStart),
            byTop.begin() + static_cast<std::ptrdiff_t>(rowEnd),
            [&rects](std::size_t a, std::size_t b) { return rects[a].left() < rects[b].left(); });
        order.insert(order.end(), byTop.begin() + static_cast<std::ptrdiff_t>(rowStart),
                     byTop.begin() + static_cast<std::ptrdiff_t>(rowEnd));
        rowStart = rowEnd;
    }
    return order;
}

}  // namespace pv::qt
