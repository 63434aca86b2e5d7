/*
 * Builds the Technical Assistant window from its design, binds each control's event to a member
 * handler, and runs load, show and close around state_, which outlives the window. Construction
 * only creates and wires hidden controls. load() runs Form_Load once per loaded period; that
 * resets every control to its design, refills the lists and restores the saved function,
 * conversion, decimals and position. close() saves the position through Form_Unload, hides the
 * window and clears loaded_, so the next open() loads afresh. Keys typed in the window drive the
 * calculator while its frame is shown.
 */
#include "techassist/techass.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "techassist/conversions.h"
#include "techassist/list_items.h"
#include "techassist/techass_layout.h"
#include "techassist/wire_gauges.h"

namespace pv {

namespace {

// Window size in twips, set by every load after the saved position.
constexpr double kWindowWidth = 3450;
constexpr double kWindowHeight = 6645;

int toSavedTwips(double twips) {
    // Rounds, then clamps to the 16-bit range: 40000.4 is saved as 32767 and -5.6 as -6.
    return static_cast<int>(std::clamp(std::round(twips), -32768.0, 32767.0));
}

}  // namespace

TechAss::TechAss(FocusScope& focus, Dialogs& dialogs, Environment& environment)
    : window_(focus, "TechAss"), dialogs_(dialogs), environment_(environment), calc_([this] {
          // calc_ runs this callback to report a zero divisor; dialogs_ is declared before calc_,
          // so it is bound before the callback can exist.
          dialogs_.messageBox(
              {"Can't divide by zero", "Calculator", MsgButtons::Ok, MsgIcon::Exclamation, 1});
      }) {
    window_.setVisible(false);
    window_.setCaption("Technical Assistant");
    buildControls();
    wireEvents();
}

Control& TechAss::control(const std::string& name) const {
    // Callers pass only names the design creates, since the result of find is dereferenced.
    return *window_.find(name);
}

Control& TechAss::control(const std::string& base, int index) const {
    return control(indexedName(base, index));
}

void TechAss::buildControls() {
    addDesignedControls(window_, techAssDesign());
    resetToDesign();
}

void TechAss::resetToDesign() {
    for (const ControlDesign& design : techAssDesign()) {
        Control& c = control(design.name);
        applyDesign(c, design);
        // Contents, enabled state and option values go back to their start, so each load begins
        // the same whatever the last session left.
        c.clear();
        c.setEnabled(true);
        if (design.kind == ControlKind::OptionButton) c.setValue(0);
    }
    // Forgets the last focused control so that activate does not return focus to a control from a
    // previous session.
    window_.rememberFocus(nullptr);
}

void TechAss::wireEvents() {
    window_.onKeyPreviewPress = [this](int& keyAscii) { Form_KeyPress(keyAscii); };
    window_.onUnload = [this] { close(); };
    control("Combo1").onClick = [this] { Combo1_Click(); };

    // Each button captures its own index by value, so one handler serves the whole array.
    for (int i = 0; i <= 9; ++i) control("Number", i).onClick = [this, i] { Number_Click(i); };
    for (int i = 0; i <= 4; ++i) control("Operator", i).onClick = [this, i] { Operator_Click(i); };
    control("DPlace").onClick = [this] { DPlace_Click(); };
    control("Percent").onClick = [this] { Percent_Click(); };
    control("CancelEntry").onClick = [this] { CancelEntry_Click(); };
    control("Cancel").onClick = [this] { Cancel_Click(); };

    // Changing the start date redraws both date labels; the add lists at the next loop only redraw
    // the result.
    for (const char* list : {"TADay", "TAMonth", "TAYear"}) {
        control(list).onClick = [this] { ShowFirstDate(); };
    }
    for (const char* list : {"TAAddDays", "TAAddWeeks"}) {
        control(list).onClick = [this] { TAAddDays_Click(); };
    }
    control("Command1").onClick = [this] { Command1_Click(); };

    // All option buttons share one group so choosing one clears the others; the whole group is
    // collected before any button is given it.
    std::vector<Control*> options;
    for (int i = 0; i < kConversionTypes; ++i) options.push_back(&control("TAConvOpt", i));
    for (int i = 0; i < kConversionTypes; ++i) {
        control("TAConvOpt", i).setOptionGroup(options);
        control("TAConvOpt", i).onClick = [this, i] { TAConvOpt_Click(i); };
    }
    for (int i = 0; i < kMaxBoxes; ++i) {
        Control& box = control("TAConvTB", i);
        box.onGotFocus = [this, i] { TAConvTB_GotFocus(i); };
        box.onKeyPress = [this, i](int& keyAscii) { TAConvTB_KeyPress(i, keyAscii); };
        box.onChange = [this, i] { TAConvTB_Change(i); };
    }
    control("Combo2").onClick = [this] { Combo2_Click(); };
    for (int i = 0; i < kGaugeLists; ++i) {
        control("TAConvDrop", i).onClick = [this, i] { TAConvDrop_Click(i); };
    }
}

void TechAss::load() {
    // A second load while loaded does nothing, so state shown in the window is not reset under the
    // user.
    if (loaded_) return;
    loaded_ = true;
    Form_Load();
}

void TechAss::open() {
    load();
    window_.setVisible(true);
    window_.setTopMost(true);
    window_.bringToFront();
    activate();
}

// Showing or raising the window gives it the keyboard focus: back to the control that last had
// it, else to the first conversion box when the conversions are shown, else to the window.
void TechAss::activate() {
    Control* last = window_.lastFocused();
    Control& firstBox = control("TAConvTB", 0);
    // Example: on first show nothing was focused, so the first conversion box takes focus if the
    // conversions are shown; with the calculators shown, that box is hidden and the window takes
    // focus.
    if ((!last || !last->canTakeFocus()) && firstBox.canTakeFocus()) {
        firstBox.setFocus();
        return;
    }
    window_.focusScope().moveToWindow(window_);
}

// A control that was hidden, or whose panel or window was, cannot keep the keyboard focus: the
// window takes it, as the desktop would move it off a hidden control.
void TechAss::releaseHiddenFocus() {
    const Control* focused = window_.focusScope().focusedControl();
    // Only a control of this window is moved off; focus elsewhere is left alone.
    if (focused && focused->window() == &window_ && !focused->canTakeFocus()) {
        window_.focusScope().moveToWindow(window_);
    }
}

void TechAss::close() {
    if (!loaded_) return;
    // The position is saved before hiding, while the window still reports where the user left it.
    Form_Unload();
    window_.setVisible(false);
    releaseHiddenFocus();
    loaded_ = false;
}

void TechAss::Form_Load() {
    // Number settings are read again at each load, before resetCalculator uses them, so the
    // separators follow the user's current settings.
    numbers_ = environment_.userSettings().numbers;
    resetToDesign();

    // The gauge lists are filled after resetToDesign, since that clears every control's items.
    AddGauges();
    takeDateOrder();
    control("Label12").setCaption(
        "Select the type of conversion you wish to perform by clicking the relevant radio button below.");
    control("Label14").setCaption("NB: Unvalued zeros will be supressed");
    window_.setTopMost(true);
    window_.setLeft(state_.TASavedLeft);
    window_.setTop(state_.TASavedTop);
    resetCalculator();
    window_.setHeight(kWindowHeight);
    window_.setWidth(kWindowWidth);
    fillDateLists();
    presetDates();

    Control& functions = control("Combo1");
    functions.addItem("Calculators - Numbers and Dates");
    functions.addItem("Conversions");
    addNumberItems(control("Combo2"), 0, 8);
    Control& conversions = control("TAConvFrame");
    // Puts the conversions frame over the calculator frames; Combo1 then decides which of them
    // shows.
    conversions.move(60, 720, conversions.width(), conversions.height());

    // A saved -1, or any index beyond the two items, falls back to the calculators.
    const int function =
        state_.TAFunction >= 0 && state_.TAFunction < functions.listCount() ? state_.TAFunction : 0;
    functions.setListIndex(function);

    if (state_.TAConversion >= 0 && state_.TAConversion < kConversionTypes) {
        control("TAConvOpt", state_.TAConversion).setValue(1);
    } else {
        control("TAConvOpt", 0).setValue(1);
        state_.TAConversion = 0;
    }
    // Selecting the saved count runs Combo2_Click when the selection changes, which rebuilds
    // TAFormat from it.
    selectItem(control("Combo2"), std::to_string(state_.TADecimals));
}

void TechAss::Form_Unload() {
    state_.TASavedTop = toSavedTwips(window_.top());
    state_.TASavedLeft = toSavedTwips(window_.left());
}

void TechAss::Combo1_Click() {
    const int index = control("Combo1").listIndex();
    // -1 means nothing is selected, and the frames stay as they are.
    if (index < 0) return;
    state_.TAFunction = index;
    const bool calculators = index == 0;
    control("TACalcFrame").setVisible(calculators);
    control("TADateFrame").setVisible(calculators);
    control("TAConvFrame").setVisible(!calculators);
    // Hidden frames give up focus first; only then is the first box focused, and only when the
    // conversions are shown.
    releaseHiddenFocus();
    if (!calculators && control("TAConvTB", 0).visible()) control("TAConvTB", 0).setFocus();
}

void TechAss::Form_KeyPress(int& keyAscii) {
    // While the conversions are shown, keys pass through untouched to the focused box.
    if (!control("TACalcFrame").visible()) return;
    const int key = keyAscii;
    try {
        // Backspace clears everything, as the C key does, not just the entry.
        if (key == 8) {
            Cancel_Click();
        } else if (key == '/') {
            Operator_Click(0);
        } else if (key == '-') {
            Operator_Click(1);
        } else if (key == '+') {
            Operator_Click(2);
        } else if (key == '*') {
            Operator_Click(3);
        } else if (key == 13 || key == '=') {
            // Enter and '=' both run the "=" key.
            Operator_Click(4);
        } else if (key >= '0' && key <= '9') {
            Number_Click(key - '0');
        } else if (key == '.') {
            DPlace_Click();
        } else {
            return;
        }
    } catch (const std::exception&) {
        // a failing key is ignored
    }
    // A handled key, including one whose handler threw, is set to 0 so no control receives it;
    // other keys leave through the return above unchanged.
    keyAscii = 0;
}

}  // namespace pv
