/*
 * Keeps the stacking and visibility of the widgets in step with the model. restackChildren orders
 * the children of one container in three bands: unmirrored player widgets at the bottom, mirrored
 * controls sorted by drawnBeneath, and widgets flagged with the "overlay" property on top.
 * updateCovering builds one Layer for each direct child of a window and hands the layers to
 * visibleParts. It then masks, unmasks, shows or hides each of those widgets according to the
 * result. These changes run under the applying_ guard, so they are not reported as user actions.
 */
#include "qt/mirror.h"

#include <QWidget>
#include <algorithm>
#include <vector>

#include "platform/stacking.h"
#include "qt/mirror_support.h"
#include "qt/occlusion.h"

namespace pv::qt {

// Siblings are stacked as the model stacks them; players that are not controls stay beneath the
// controls of their panel.
void ControlMirror::restackChildren(const Control* parent) {
    if (!parent) return;
    Entry* parentEntry = entryOf(*parent);
    // A parent without a widget has nothing to restack yet; create restacks again once it exists.
    if (!parentEntry) return;
    std::vector<Entry*> children;
    std::vector<QWidget*> players;   // bottom first, as they stand
    std::vector<QWidget*> overlays;  // the program's own covers: above everything
    for (QObject* child : parentEntry->widget->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget || widget->isWindow()) continue;
        if (widget->property("overlay").toBool()) {
            overlays.push_back(widget);
            continue;
        }
        auto it = byWidget_.find(widget);
        if (it == byWidget_.end()) {
            players.push_back(widget);
        } else {
            children.push_back(it->second);
        }
    }
    // Lowering from the top one down keeps the players' order: with players p0, p1, p2, lowering
    // p2, then p1, then p0 leaves p0, p1, p2 at the bottom.
    for (auto it = players.rbegin(); it != players.rend(); ++it) (*it)->lower();
    std::sort(children.begin(), children.end(),
              [](const Entry* a, const Entry* b) { return drawnBeneath(*a->control, *b->control); });
    // Each raise puts the widget above all its siblings, so the control sorted last ends on top.
    for (Entry* child : children) child->widget->raise();
    for (QWidget* overlay : overlays) overlay->raise();
}

void ControlMirror::updateCovering(const Window& window) {
    Entry* windowEntry = entryOf(window);
    if (!windowEntry) return;
    std::vector<Entry*> tops;
    for (QObject* child : windowEntry->widget->children()) {
        auto it = byWidget_.find(child);
        // Only the window's direct child controls are layered; deeper controls are clipped by
        // their containers.
        if (it != byWidget_.end() && it->second->control->parent() == &window) tops.push_back(it->second);
    }
    std::sort(tops.begin(), tops.end(),
              [](const Entry* a, const Entry* b) { return drawnBeneath(*a->control, *b->control); });
    std::vector<Layer> layers;
    layers.reserve(tops.size());
    for (const Entry* top : tops) {
        const Control& c = *top->control;
        Layer layer;
        layer.rect = top->widget->geometry();
        layer.shown = c.visible();
        // Only panels are flagged as covering.
        layer.covers = c.kind() == ControlKind::Panel;
        if (moviePanels_.count(&c)) {
            // Only the panel's own widgets draw; its movie lies beneath every widget.
            for (QObject* child : top->widget->children()) {
                auto* widget = qobject_cast<QWidget*>(child);
                if (widget && !widget->isWindow() && !widget->isHidden()) {
                    // Child rectangles are moved into window coordinates and clipped to the panel:
                    // a panel at (100,50) with a child at (10,10) of size 20x20 adds (110,60) of
                    // size 20x20.
                    layer.body += widget->geometry().translated(layer.rect.topLeft()).intersected(layer.rect);
                }
            }
        } else {
            layer.body = layer.rect;
        }
        layers.push_back(layer);
    }
    const std::vector<QRegion> parts = visibleParts(layers);
    Raised applying(applying_);
    for (std::size_t i = 0; i < tops.size(); ++i) {
        QWidget* w = tops[i]->widget;
        // The visible part is moved back into the widget's own coordinates, because masks are
        // widget-local.
        const QRegion local = parts[i].translated(-layers[i].rect.topLeft());
        const bool show = layers[i].shown && !local.isEmpty();
        if (show) {
            // When the whole widget shows, the mask is cleared rather than set to its full
            // rectangle.
            if (local == QRegion(QRect(QPoint(0, 0), layers[i].rect.size()))) {
                if (!w->mask().isEmpty()) w->clearMask();
            } else if (w->mask() != local) {
                w->setMask(local);
            }
        }
        // setVisible is called only on a change: isHidden() equal to show means the widget's state
        // differs from the wanted one.
        if (w->isHidden() == show) w->setVisible(show);
    }
}

}  // namespace pv::qt
