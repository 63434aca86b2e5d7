#pragma once

// Captions shown whole: a label whose rectangle has room for several lines wraps its words, and
// a caption that still does not fit is drawn a little smaller (the classic design fonts were
// narrower than the desktop's) rather than cut.

#include <QString>

class QWidget;

namespace pv::qt {

// Whether the widget's caption shows whole in its rectangle at its current font; what is cut
// ("wider than", "taller than") goes to why when it does not.
bool captionFits(const QWidget& widget, QString* why = nullptr);

// Sets word wrap on a label with room for several lines of its font at designPoints, then
// shrinks the font from designPoints in small steps, down to a readable floor, until the caption
// fits.
void fitCaption(QWidget& widget, double designPoints);

}  // namespace pv::qt
