#pragma once

// The program started on the demo installation, with its catalogue replaced by a small one
// filled in by hand; tests drive it through the movies' commands.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "support/test_app.h"

namespace pv::testing {

class NavigationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(t.start(PV_DEMO_DIR).status, StartStatus::Shown);
        AppState& s = state();
        s.CatCount = 0;
        s.CatRecords = {};
        s.CatWords = {};
        s.CatParts = {};
        t.log().clear();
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
        t->searchIndex.reset();  // prepared again at the next search
        return record;
    }
    void setKeywords(int record, std::initializer_list<std::string> words) {
        int slot = 0;
        for (const std::string& word : words) state().CatWords[record][++slot] = word;
        t->searchIndex.reset();
    }
    void setParts(int record, std::initializer_list<std::string> parts) {
        int slot = 0;
        for (const std::string& part : parts) state().CatParts[record][++slot] = part;
        t->searchIndex.reset();
    }

    // A path under the installation folder.
    std::string installed(const std::string& relative) { return state().AppDir + relative; }
    std::string homePage() { return installed("/resources/intro.swf"); }

    void fs(const std::string& player, const std::string& word, const std::string& args = "") {
        t.fs(player, word, args);
    }
    void showSearchPanel() {
        if (!form().Picture1.visible()) fs("flashy", "osm_search");
    }

    Form1& form() { return t.form(); }
    AppState& state() { return t.state(); }
    App& app() { return *t; }
    headless::HeadlessPlayer& player(const std::string& name) { return t.player(name); }
    const std::string& focused() { return app().focus.focusedName(); }

    TestApp t;
};

}  // namespace pv::testing
