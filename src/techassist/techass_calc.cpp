#include "techassist/techass.h"

namespace pv {

void TechAss::resetCalculator() {
    calc_.reset(numbers_);
    showReadout();
    control("DPlace").setCaption(calc_.separator());
}

void TechAss::showReadout() {
    control("Readout").setCaption(calc_.readout());
}

void TechAss::Number_Click(int index) {
    calc_.digit(index);
    showReadout();
}

void TechAss::DPlace_Click() {
    calc_.point();
    showReadout();
}

// The step taken is the button's caption, so the captions are part of the behaviour.
void TechAss::Operator_Click(int index) {
    calc_.op(control("Operator", index).caption());
    showReadout();
}

void TechAss::Percent_Click() {
    calc_.percent();
    showReadout();
}

void TechAss::CancelEntry_Click() {
    calc_.clearEntry();
    showReadout();
}

void TechAss::Cancel_Click() {
    calc_.clear();
    showReadout();
    control("DPlace").setCaption(calc_.separator());
}

}  // namespace pv
