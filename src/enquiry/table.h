#pragma once

// The enquiry's rows and their table: adding from the add-part form, selecting, amending,
// deleting, clearing and scrolling.

#include <array>

#include "platform/control.h"
#include "platform/desktop.h"
#include "startup/app_state.h"

namespace pv {
class App;
}  // namespace pv

namespace pv::enquiry {

void addPart(App& app);  // "osm_addpart" of the add-part movie

// The five lists side by side (Qty, Size, Desc, Matl, Finish), the amend boxes under them and the
// scroll bar that moves the lists together.
struct EnquiryTableControls {
    Control& EnqQtyList;
    Control& EnqSizeList;
    Control& EnqDescList;
    Control& EnqMatlList;
    Control& EnqFinList;
    std::array<Control*, 5> amendBoxes;  // SelQtyBox, SelSizeBox, SelDescBox, SelMatlBox, SelFinBox
    Control& VScroll1;

    std::array<Control*, 5> lists() const {
        return {&EnqQtyList, &EnqSizeList, &EnqDescList, &EnqMatlList, &EnqFinList};
    }
};

class EnquiryTable {
  public:
    EnquiryTable(EnquiryState& state, const ScreenScaling& scaling, const EnquiryTableControls& controls,
                 Dialogs& dialogs);

    // Refills the lists from the rows and sizes the scroll bar for them.
    void ListPosn();
    // The selected row goes into the amend boxes.
    void SelPart();
    void amendRow();      // "osm_amend"
    void deleteRow();     // "osm_delete"
    void clearEnquiry();  // "osm_clear" of the enquiry movie

    // Selects a row in all five lists (Qty, Size, Desc, Finish, Matl), which refills the amend boxes.
    void selectRow(int row);
    void EnqList_Click(Control& list);
    void VScroll1_Change();

  private:
    void emptyRow(int row);

    EnquiryState& state_;
    const ScreenScaling& scaling_;
    EnquiryTableControls controls_;
    Dialogs& dialogs_;
};

// The main window's enquiry table.
EnquiryTable enquiryTableOf(App& app);

// Twips per scroll unit for a table of that many rows; 0 where the step is left as it stands.
int scrollStepFor(int rows);

}  // namespace pv::enquiry
