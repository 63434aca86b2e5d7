#pragma once

// Panels cover what lies beneath them. The movies are drawn below every native widget, so a
// native control beneath a shown panel would show through that panel's movie: the part of it
// that a higher panel covers is masked away, and a control covered whole is hidden.

#include <QRect>
#include <QRegion>
#include <vector>

namespace pv::qt {

struct Layer {
    QRect rect;           // in the window's coordinates
    bool shown = false;   // visible in the model
    bool covers = false;  // a shown panel hides what lies beneath it
    // The part of the layer that draws or takes the mouse, in the window's coordinates: the whole
    // rectangle for a native control, only its children for a panel whose movie is drawn below.
    QRegion body;
};

// layers from the bottom of the stack to the top; for each, what remains of its body once
// every shown covering layer above it is taken away.
std::vector<QRegion> visibleParts(const std::vector<Layer>& layers);

}  // namespace pv::qt
