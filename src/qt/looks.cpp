#include "qt/looks.h"

namespace pv::qt {

Look lookOf(const std::string& name) {
    // The drop shadows under the history list, the enquiry and the add-part form.
    if (name == "ListShadow" || name == "EnqShadow" || name == "AddPartShadow") return {Rgb{64, 64, 64}};
    // The calculator's display.
    if (name == "Readout") return {Rgb{255, 255, 255}, true, true};
    return {};
}

}  // namespace pv::qt
