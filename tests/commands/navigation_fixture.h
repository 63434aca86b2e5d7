#pragma once

// A main window on the headless back end with a small catalogue filled in by hand, for driving
// the navigation words directly.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "support/test_app.h"

namespace pv::testing {

class NavigationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The window as its load leaves it: shown, with the pop-up panels hidden.
        form().window.setVisible(true);
        for (Control* panel : {&form().Picture1, &form().EnqShadow, &form().EnquiryBox, &form().FeedBox,
                               &form().PreExcelBox, &form().AddPartShadow, &form().AddPartBox}) {
            panel->setVisible(false);
        }
        for (int i = 1; i <= kMaterialPanels; ++i) form().MatBox[i]->setVisible(false);
        state().AppDir = "/opt/partvane";
        state().ScreenScale = 1.0;
    }

    // Adds a record: sheet movie, toolbar frame, bottom-bar frame and description (field 7).
    int addRecord(const std::string& sheet, const std::string& description,
                  const std::string& flashyFrame = "20", const std::string& barFrame = "30") {
        AppState& s = state();
        const int record = ++s.CatCount;
        s.CatRecords[record][1] = sheet;
        s.CatRecords[record][2] = flashyFrame;
        s.CatRecords[record][3] = barFrame;
        s.CatRecords[record][7] = description;
        return record;
    }
    void setKeywords(int record, std::initializer_list<std::string> words) {
        int slot = 0;
        for (const std::string& word : words) state().CatWords[record][++slot] = word;
    }
    void setParts(int record, std::initializer_list<std::string> parts) {
        int slot = 0;
        for (const std::string& part : parts) state().CatParts[record][++slot] = part;
    }

    void showSearchPanel() { form().Picture1.setVisible(true); }

    Form1& form() { return t.form(); }
    AppState& state() { return t.state(); }
    App& app() { return *t; }
    headless::HeadlessPlayer& player(const std::string& name) { return t.player(name); }
    const std::string& focused() { return app().focus.focusedName(); }

    TestApp t;
};

}  // namespace pv::testing
