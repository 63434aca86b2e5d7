#pragma once

// Twips (1/1440 inch) to the screen's pixels.

#include <QRect>
#include <algorithm>
#include <cmath>

namespace pv::qt {

class TwipScale {
  public:
    explicit TwipScale(double pixelsPerInch = 96) : pixelsPerInch_(pixelsPerInch > 0 ? pixelsPerInch : 96) {}

    double pixelsPerInch() const { return pixelsPerInch_; }
    double twipsPerPixel() const { return 1440.0 / pixelsPerInch_; }
    int toPixels(double twips) const { return static_cast<int>(std::lround(twips / twipsPerPixel())); }
    double toTwips(int pixels) const { return pixels * twipsPerPixel(); }

    // Edges are rounded, not sizes, so neighbours that touch in twips touch on screen.
    QRect toPixels(double left, double top, double width, double height) const {
        const int x = toPixels(left);
        const int y = toPixels(top);
        return QRect(x, y, std::max(0, toPixels(left + width) - x), std::max(0, toPixels(top + height) - y));
    }

  private:
    double pixelsPerInch_;
};

}  // namespace pv::qt
