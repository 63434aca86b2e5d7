#include "mainwindow/form1_design.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "mainwindow/layout.h"
#include "support/test_app.h"

namespace pv {
namespace {

using testing::TestApp;

// The load skips a name it cannot find, so a row naming no control of the window would leave
// that control unplaced without a word.
TEST(Form1Design, EveryLayoutRowNamesAControlOrAPlayerOfTheWindow) {
    TestApp t;
    std::set<std::string> designed{"Form1"};
    for (const ControlDesign& row : form1Design()) designed.insert(row.name);
    for (const PlacedControl& placed : layOutMainWindow({800, 600, 96}, 1).controls) {
        const bool known = designed.count(placed.name) > 0 || t->form1.findPlayer(placed.name) != nullptr;
        EXPECT_TRUE(known) << placed.name;
    }
}

TEST(Form1Design, ShadowsArePaintedDarkAndMultiLineBoxesAreKnownFromTheStart) {
    TestApp t;
    const Form1& form = t->form1;
    for (const Control* shadow : {&form.ListShadow, &form.EnqShadow, &form.AddPartShadow})
        EXPECT_EQ(shadow->backColor(), (Rgb{64, 64, 64})) << shadow->name();
    for (const Control* box : {&form.txtFeed1, &form.txtFeed2, &form.Text3}) EXPECT_TRUE(box->multiLine());
    EXPECT_EQ(form.Picture3.parent(), &form.EnquiryBox);
    EXPECT_EQ(form.EnqFinList.parent(), &form.Picture3);
    EXPECT_EQ(form.optCopy1[1]->caption(), "No");
}

}  // namespace
}  // namespace pv
