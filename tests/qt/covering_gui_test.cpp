// Panels cover what lies beneath them: the native controls of a panel under a shown panel are
// hidden from the user, and come back when the upper panel goes.

#include "gui_fixture.h"

namespace pv::qt::testing {
namespace {

using Covering = DesktopTest;

TEST_F(Covering, TheConfirmationPanelHidesTheEnquiryBeneathIt) {
    start();
    addOnePart();

    command(*app().form1.flashy, "osm_enquiry");
    const char* enquiryControls[] = {"PVNameBox", "PVCoNameBox", "SelDescBox", "EnqDescList"};
    for (const char* name : enquiryControls) EXPECT_TRUE(seen(widget(name))) << name;
    EXPECT_EQ(static_cast<QListWidget*>(widget("EnqDescList"))->item(1)->text(), QStringLiteral("Hex bolt"));

    command(*app().form1.EnqFlash, "osm_preemail");
    ASSERT_TRUE(app().form1.PreExcelBox.visible());
    EXPECT_TRUE(seen(widget("PreExcelBox")));
    for (const char* name : enquiryControls) EXPECT_FALSE(seen(widget(name))) << name;

    command(*app().form1.PreExcelFlash, "osm_cancel");
    for (const char* name : enquiryControls) EXPECT_TRUE(seen(widget(name))) << name;
}

TEST_F(Covering, TheTradeNameNoticeHidesTheSearchPanel) {
    start();
    command(*app().form1.flashy3, "osm_close");  // the notice's movie puts it away
    command(*app().form1.flashy, "osm_search");
    ASSERT_TRUE(seen(widget("TextInputBox")));
    // A search that meets a trade name shows the notice over the panel.
    app().form1.tradebox.setVisible(true);
    settle();
    EXPECT_FALSE(seen(widget("TextInputBox")));
    EXPECT_FALSE(seen(widget("List1")));
    command(*app().form1.flashy3, "osm_close");
    EXPECT_TRUE(seen(widget("TextInputBox")));
}

}  // namespace
}  // namespace pv::qt::testing
