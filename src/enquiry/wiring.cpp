// Connects the enquiry's and the feedback form's lists, boxes, scroll bar and options.
#include "enquiry/enquiry.h"
#include "enquiry/feedback.h"
#include "enquiry/table.h"
#include "mainwindow/app.h"

namespace pv::enquiry {

namespace {

// Typing into any of these replaces its whole text.
std::vector<Control*> selectAllOnFocus(Form1& f) {
    return {&f.PartDescBox,  &f.PartMatlBox, &f.PartFinishBox, &f.PartSizeBox, &f.PartQtyBox,
            &f.SelDescBox,   &f.SelMatlBox,  &f.SelFinBox,     &f.SelQtyBox,   &f.SelSizeBox,
            &f.PVNameBox,    &f.PVJobBox,    &f.PVTelBox,      &f.PVFaxBox,    &f.PVMailBox,
            &f.PVCoNameBox,  &f.PvAdd1Box,   &f.PVAdd2Box,     &f.PVZipBox,    &f.PVCountryBox,
            &f.PVNameBox2,   &f.PVJobBox2,   &f.PVTelBox2,     &f.PVFaxBox2,   &f.PVMailBox2,
            &f.PVCoNameBox2, &f.PvAdd1Box2,  &f.PVAdd2Box2,    &f.PVZipBox2,   &f.PVCountryBox2,
            &f.txtQty};
}

}  // namespace

void wireEnquiry(App& app) {
    Form1& f = app.form1;
    for (Control* list : f.enquiryLists()) {
        list->onClick = [&app, list] { enquiryTableOf(app).EnqList_Click(*list); };
        // The lists never keep the keyboard.
        list->onGotFocus = [&f] { f.SelDescBox.setFocus(); };
    }
    f.VScroll1.onChange = [&app] { enquiryTableOf(app).VScroll1_Change(); };
    for (Control* box : selectAllOnFocus(f)) box->onGotFocus = [box] { box->selectAll(); };

    f.txtQty.onKeyPress = [](int& keyAscii) { txtQty_KeyPress(keyAscii); };
    f.txtQty.onChange = [&app] { copiesBoxOf(app).txtQty_Change(); };
    for (int i = 0; i < 2; ++i) {
        f.optCopy1[static_cast<std::size_t>(i)]->onClick = [&app, i] { copiesBoxOf(app).optCopy1_Click(i); };
    }
}

}  // namespace pv::enquiry
