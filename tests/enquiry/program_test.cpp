// The enquiry inside the whole program: opened by the frame movie, filled from a product sheet
// and handed to the mail program, whose new message arrives with the body already in it.
#include <gtest/gtest.h>

#include "support/test_app.h"

namespace pv::testing {
namespace {

TEST(EnquiryInTheProgram, PartFromASheetReachesTheMailWindow) {
    TestApp t;
    ASSERT_EQ(t.start(PV_DEMO_DIR).status, StartStatus::Shown);
    Form1& f = t.form();
    EXPECT_EQ(f.EnqQtyList.items(), (std::vector<std::string>{"Qty"}));

    t.fs("flashy", "osm_load", "1");
    t.advance(10);
    t.fs("MainFlash", "material", "Steel,Zinc");
    t.fs("flashy", "osm_addpart");
    ASSERT_TRUE(f.AddPartBox.visible());
    EXPECT_EQ(t.app->focus.focusedName(), "PartSizeBox");
    f.PartSizeBox.userSetText("M8 x 30");
    f.PartQtyBox.userSetText("100");
    t.fs("flashy", "osm_addpart");  // the same button adds once the form is open

    ASSERT_EQ(t.state().EnqCount, 1);
    const auto& row = t.state().EnqItems[1];
    EXPECT_EQ(row[4], "Steel");
    EXPECT_EQ(row[5], "Zinc");
    EXPECT_EQ(row[6], t.state().CatRecords[1][5]);
    EXPECT_FALSE(row[6].empty());

    t.fs("flashy", "osm_enquiry");
    t.fs("EnqFlash", "osm_preemail");
    t.fs("PreExcelFlash", "osm_email");
    t.log().clear();
    t.platform.openOutsideWindow("Enquiry from Partvane - message");
    t.advance(1000);

    ASSERT_EQ(t.events("foreground").size(), 1u);
    EXPECT_EQ(t.events("foreground")[0].data["title"], "Enquiry from Partvane - message");
    EXPECT_FALSE(f.PreExcelBox.visible());
    EXPECT_FALSE(f.Timer3->enabled());
    EXPECT_NE(t.platform.clipboardText().find("100 - M8 x 30 - "), std::string::npos);
    EXPECT_NE(t.state().ShellTarget.find("100%20-%20M8%20x%2030%20-%20"), std::string::npos);
}

}  // namespace
}  // namespace pv::testing
