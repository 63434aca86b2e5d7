/*
 * Fixture for the enquiry tests. Instead of starting an installation, SetUp sets the folder,
 * scales, scroll step and version by hand, gives catalogue record kSheetRecord a code in field 5,
 * hides every enquiry-related panel and shows the home page. showSheet puts a product sheet on
 * show and then calls AddEnq. addRow fills the five part boxes and sends osm_addpart from
 * AddFlash. row and amendBoxes read back a stored row and the amend boxes.
 */
#pragma once

// A program with its state filled by hand: an installation folder, one catalogue record, the
// user's details and the page on show, driven through the enquiry's players.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enquiry/enquiry.h"
#include "enquiry/table.h"
#include "support/test_app.h"

namespace pv::testing {

inline constexpr int kSheetRecord = 7;

class EnquiryTest : public ::testing::Test {
  protected:
    TestApp t;

    void SetUp() override {
        AppState& s = t.state();
        s.AppDir = "/opt/pv";
        s.ScreenScale = 1.0;
        s.DpiFactor = 1.0;
        s.EnqScrollStep = 202;
        s.VersionText = "2.1";
        s.EnquiryMailAddress = "sales@example.com";
        s.CatRecords[kSheetRecord][5] = "HB-7";
        Form1& f = t.form();
        f.window.setVisible(true);
        for (Control* panel :
             {&f.EnqShadow, &f.EnquiryBox, &f.FeedBox, &f.PreExcelBox, &f.AddPartShadow, &f.AddPartBox}) {
            panel->setVisible(false);
        }
        enquiry::enquiryTableOf(*t).ListPosn();
        showHomePage();
    }

    void showHomePage() { t.form().MainFlash->setMovie(t.state().AppDir + "/resources/intro.swf"); }
    // The current product, its description, material and finish, and the sheet movie are all set
    // before AddEnq is called.
    void showSheet(const std::string& desc, const std::string& matl, const std::string& finish) {
        AppState& s = t.state();
        s.CurrentProduct = kSheetRecord;
        s.CurrentDescription = desc;
        s.CurrentMaterial = matl;
        s.CurrentFinish = finish;
        t.form().MainFlash->setMovie(s.AppDir + "/sheets/hexbolt.swf");
        enquiry::AddEnq(*t);
    }

    // A movie sends a word to its player's handler.
    void send(const std::string& playerName, const std::string& word) { t.fs(playerName, word); }

    void fillForm(const std::string& qty, const std::string& size, const std::string& desc,
                  const std::string& matl, const std::string& finish) {
        Form1& f = t.form();
        f.PartQtyBox.setText(qty);
        f.PartSizeBox.setText(size);
        f.PartDescBox.setText(desc);
        f.PartMatlBox.setText(matl);
        f.PartFinishBox.setText(finish);
    }
    void addRow(const std::string& qty, const std::string& size, const std::string& desc = "Nut",
                const std::string& matl = "Brass", const std::string& finish = "Any") {
        fillForm(qty, size, desc, matl, finish);
        send("AddFlash", "osm_addpart");
    }
    void addRows(int count) {
        // Row i gets quantity i and size Mi with the defaults Nut, Brass and Any, so rows can be
        // told apart by their first two fields.
        for (int i = 1; i <= count; ++i) addRow(std::to_string(i), "M" + std::to_string(i));
    }

    // EnqItems is indexed by r, and field 0 of each row is skipped, so the result starts at field
    // 1: quantity, size, description, material, finish.
    std::vector<std::string> row(int r) const {
        const auto& fields = t.app->state.EnqItems[static_cast<std::size_t>(r)];
        return {fields.begin() + 1, fields.end()};
    }
    std::vector<std::string> amendBoxes() {
        Form1& f = t.form();
        return {f.SelQtyBox.text(), f.SelSizeBox.text(), f.SelDescBox.text(), f.SelMatlBox.text(),
                f.SelFinBox.text()};
    }
    // Reads the platform's log, so it includes every message box shown since the test started.
    std::vector<headless::Event> messageBoxes() const { return t.platform.log().ofKind("msgbox"); }
};

}  // namespace pv::testing
