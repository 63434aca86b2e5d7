/*
 * Fills the five wire-gauge lists from gaugeColumns and keeps them on one row, so choosing a size
 * in any list shows its equivalents in the others. showGaugeView shows the lists and their labels
 * when Wire Gauge is the chosen conversion.
 */
#include "techassist/techass.h"
#include "techassist/wire_gauges.h"

namespace pv {

void TechAss::AddGauges() {
    const auto columns = gaugeColumns();
    for (int list = 0; list < kGaugeLists; ++list) {
        Control& drop = control("TAConvDrop", list);
        for (const std::string& item : columns[static_cast<std::size_t>(list)]) drop.addItem(item);
    }
}

void TechAss::showGaugeView() {
    for (int i = 0; i < kGaugeLists; ++i) control("TAConvDrop", i).setVisible(true);
    // Label 0 heads list 0, which spans both columns, and label n+1 sits above list n for lists 1
    // to 4, so label 1 stays hidden.
    const struct {
        int label;
        const char* caption;
    } labels[] = {{0, "Wire number"},
                  {2, "S.W.G. (Inches)"},
                  {3, "S.W.G. (mm)"},
                  {4, "A.W.G or B && S"},
                  {5, "A.W.G (Metric)"}};
    for (const auto& l : labels) {
        Control& label = control("TAConvLab", l.label);
        label.setCaption(l.caption);
        label.setVisible(true);
    }
    control("Label13").setCaption(
        "Click any of the boxes below. Make your selection and the equivalent sizes will be shown in the "
        "other "
        "boxes.");
}

// Every list follows the row chosen in one; a list already on that row does nothing, which ends
// the round.
void TechAss::TAConvDrop_Click(int index) {
    const int row = control("TAConvDrop", index).listIndex();
    // The clicked list is set too, to the row it already holds.
    for (int i = 0; i < kGaugeLists; ++i) control("TAConvDrop", i).setListIndex(row);
}

}  // namespace pv
