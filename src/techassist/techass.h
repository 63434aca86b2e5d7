#pragma once

// The Technical Assistant: a tool window that stays above the others, with a calculator, a date
// calculator, unit conversions and wire-gauge tables. There is one for the whole run; it is
// loaded hidden at start-up, shown by "osm_tech", and loaded again after the user closes it.
// Its settings and position are kept here, outside the window, so they survive closing.

#include <string>

#include "platform/control.h"
#include "platform/desktop.h"
#include "techassist/calculator.h"
#include "techassist/techass_state.h"

namespace pv {

class TechAss {
  public:
    TechAss(FocusScope& focus, Dialogs& dialogs, Environment& environment);
    TechAss(const TechAss&) = delete;
    TechAss& operator=(const TechAss&) = delete;

    // Runs the load routine unless the window is loaded; the window stays hidden. The load puts
    // the window at the saved position, so a caller placing it must do so after loading.
    void load();
    // "osm_tech": loads the window if needed, then shows it above the other windows or, when it is
    // already shown, brings it to the front.
    void open();
    // The user closes the window: its position is saved and it is unloaded.
    void close();
    bool loaded() const { return loaded_; }

    Window& window() { return window_; }
    const Window& window() const { return window_; }
    const CalculatorState& calculator() const { return calc_.state(); }
    const std::string& todayText() const { return TodayText; }
    const std::string& thisMonthText() const { return ThisMonthText; }
    const std::string& dateOrder() const { return DateOrder; }
    TechAssState& state() { return state_; }
    const TechAssState& state() const { return state_; }

  private:
    Control& control(const std::string& name) const;
    Control& control(const std::string& base, int index) const;
    void buildControls();
    void wireEvents();
    void resetToDesign();
    void activate();
    void releaseHiddenFocus();

    void Form_Load();
    void Form_Unload();
    void Form_KeyPress(int& keyAscii);
    void Combo1_Click();

    // calculator
    void resetCalculator();
    void showReadout();
    void Number_Click(int index);
    void DPlace_Click();
    void Operator_Click(int index);
    void Percent_Click();
    void CancelEntry_Click();
    void Cancel_Click();

    // date calculator
    void takeDateOrder();
    void fillDateLists();
    void presetDates();
    void ShowFirstDate();
    void TAAddDays_Click();
    void Command1_Click();

    // conversions
    void TAConvOpt_Click(int index);
    void HideBoxes();
    void LayoutBoxes();
    void TAConvTB_GotFocus(int index);
    void TAConvTB_KeyPress(int index, int& keyAscii);
    void TAConvTB_Change(int index);
    void Combo2_Click();
    void DecFormat();
    void RemoveTrail();

    // wire gauges
    void AddGauges();
    void showGaugeView();
    void TAConvDrop_Click(int index);

    Window window_;
    TechAssState state_;
    Dialogs& dialogs_;
    Environment& environment_;
    bool loaded_ = false;
    NumberSettings numbers_;
    Calculator calc_;
    std::string TodayText;
    std::string ThisMonthText;
    std::string DateOrder;
};

}  // namespace pv
