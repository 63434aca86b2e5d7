#include "qt/occlusion.h"

namespace pv::qt {

std::vector<QRegion> visibleParts(const std::vector<Layer>& layers) {
    std::vector<QRegion> parts(layers.size());
    QRegion coveredAbove;
    for (std::size_t i = layers.size(); i-- > 0;) {
        const Layer& layer = layers[i];
        if (layer.shown) parts[i] = layer.body.subtracted(coveredAbove);
        if (layer.shown && layer.covers) coveredAbove += layer.rect;
    }
    return parts;
}

}  // namespace pv::qt
