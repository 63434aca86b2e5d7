#pragma once

// A Technical Assistant on a fake desktop, driven the way the user drives it.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/control.h"
#include "platform/desktop.h"
#include "techassist/techass.h"

namespace pv::testing {

class FakeDesktop final : public Dialogs, public Environment {
  public:
    std::vector<MessageBoxRequest> messages;
    CalendarDate todayDate{2003, 5, 12};
    UserSettings settings;
    ScreenMetrics metrics;

    MsgAnswer messageBox(const MessageBoxRequest& request) override {
        messages.push_back(request);
        return MsgAnswer::Ok;
    }
    int popupMenu(const std::vector<std::string>&) override { return -1; }
    ScreenMetrics screen() override { return metrics; }
    bool anotherInstanceRunning() override { return false; }
    CalendarDate today() override { return todayDate; }
    const UserSettings& userSettings() override { return settings; }
};

class TechAssTest : public ::testing::Test {
  protected:
    TechAssTest() {
        // What the main window sets before it loads the assistant.
        state.TADecimals = 3;
        state.TAFormat = "0.000";
        state.TAFunction = -1;
        state.TAConversion = -1;
    }

    // What the main window does at start-up: load, then size and place near the top right.
    void loadAtStartup() {
        ta.load();
        Window& w = ta.window();
        w.setHeight(6645);
        w.setWidth(3450);
        w.setTop(200);
        w.setLeft(desktop.metrics.widthTwips() - w.width() - 200);
    }

    // Start-up, then "osm_tech".
    void openWindow() {
        loadAtStartup();
        ta.open();
    }

    Control& c(const std::string& name) {
        Control* control = ta.window().find(name);
        if (!control) throw std::runtime_error("no control " + name);
        return *control;
    }
    Control& c(const std::string& base, int index) { return c(indexedName(base, index)); }

    // Picks the item with that text in a list, as the user does.
    void pick(Control& list, const std::string& item) {
        for (int i = 0; i < list.listCount(); ++i) {
            if (list.items()[static_cast<std::size_t>(i)] == item) {
                list.userSelect(i);
                return;
            }
        }
        ADD_FAILURE() << list.name() << " has no item " << item;
    }

    // Types characters into whatever has the focus (the window when no control has it).
    void type(const std::string& keys) {
        for (char key : keys) {
            Control* target = focus.focusedControl();
            (target ? *target : static_cast<Control&>(ta.window()))
                .userTypeChar(static_cast<unsigned char>(key));
        }
    }

    FocusScope focus;
    FakeDesktop desktop;
    TechAss ta{focus, desktop, desktop};
    TechAssState& state = ta.state();
};

}  // namespace pv::testing
