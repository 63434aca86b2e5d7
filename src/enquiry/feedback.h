#pragma once

// The feedback form's copies box and options: typing a number moves the option to match, and
// choosing an option puts a matching number in the box.

#include <array>
#include <optional>

#include "platform/control.h"
#include "platform/desktop.h"

namespace pv {
class App;
}

namespace pv::enquiry {

void txtQty_KeyPress(int& keyAscii);

class CopiesBox {
  public:
    // environment: the user's number settings, read at each use.
    CopiesBox(Control& txtQty, const std::array<Control*, 2>& optCopy1, Environment& environment);

    // Printed copies are ordered: the copies box holds a number above 0.
    bool copiesOrdered() const;
    void txtQty_Change();
    void optCopy1_Click(int index);

  private:
    std::optional<double> copiesValue() const;
    void chooseOption(int index);
    bool optionChosen(int index) const;

    Control& txtQty_;
    std::array<Control*, 2> optCopy1_;
    Environment& environment_;
};

// The feedback form's copies box in the main window.
CopiesBox copiesBoxOf(App& app);

}  // namespace pv::enquiry
