#pragma once

// Twips (1/1440 inch) to the screen's pixels.

#include <QRect>
#include <cmath>

#include "platform/tab_order.h"

namespace pv::qt {

class TwipScale {
  public:
    explicit TwipScale(double pixelsPerInch = 96) : pixelsPerInch_(pixelsPerInch > 0 ? pixelsPerInch : 96) {}

    double pixelsPerInch() const { return pixelsPerInch_; }
    double twipsPerPixel() const { return 1440.0 / pixelsPerInch_; }
    int toPixels(double twips) const { return static_cast<int>(std::lround(twips / twipsPerPixel())); }
    double toTwips(int pixels) const { return pixels * twipsPerPixel(); }

    QRect toPixels(double left, double top, double width, double height) const {
        const PixelRect r = pixelRect(left, top, width, height, twipsPerPixel());
        return QRect(r.left, r.top, r.width, r.height);
    }

  private:
    double pixelsPerInch_;
};

}  // namespace pv::qt
