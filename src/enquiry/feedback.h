#pragma once

// The feedback form's copies box and options: typing a number moves the option to match, and
// choosing an option puts a matching number in the box.

namespace pv {
class App;
}

namespace pv::enquiry {

// Printed copies are ordered: the copies box holds a number above 0.
bool copiesOrdered(App& app);

void txtQty_KeyPress(int& keyAscii);
void txtQty_Change(App& app);
void optCopy1_Click(App& app, int index);

}  // namespace pv::enquiry
