// The enquiry table: five lists side by side, one per shown field, moved together by the
// scroll bar. List index r is row r; index 0 is the header line.
#include "enquiry/table.h"

#include <algorithm>
#include <array>

#include "enquiry/dialogs.h"
#include "enquiry/enquiry.h"
#include "mainwindow/app.h"

namespace pv::enquiry {

namespace {

constexpr std::array<const char*, 5> kHeaders{"Qty", "Size", "Desc", "Matl", "Finish"};
constexpr int kRowsInView = 8;

// Steps for 9 to 50 rows: the scroll range (rows x step) stays close to the height of the rows
// out of view, (rows - 8) x 240 twips. For 18 rows 134 is used (18 x 134 = 2412 >= 2400), so
// the last row is always reachable at the end of the range.
constexpr int kFirstStepRows = 9;
constexpr std::array<int, 42> kScrollSteps{26,  48,  67,  81,  93,  103, 113, 121, 129, 134,       // 9..18
                                           140, 145, 149, 154, 157, 160, 163, 167, 170, 172, 174,  // 19..29
                                           179, 179, 180, 182, 184, 186, 187, 189, 190, 191, 192,  // 30..40
                                           193, 195, 196, 197, 198, 199, 200, 200, 201, 202};      // 41..50

}  // namespace

int scrollStepFor(int rows) {
    const int slot = rows - kFirstStepRows;
    if (slot < 0 || slot >= static_cast<int>(kScrollSteps.size())) return 0;
    return kScrollSteps[static_cast<std::size_t>(slot)];
}

EnquiryTable::EnquiryTable(EnquiryState& state, const ScreenScaling& scaling,
                           const EnquiryTableControls& controls, Dialogs& dialogs)
    : state_(state), scaling_(scaling), controls_(controls), dialogs_(dialogs) {}

void EnquiryTable::emptyRow(int row) {
    state_.EnqItems[static_cast<std::size_t>(row)] = {};
}

void EnquiryTable::ListPosn() {
    EnquiryTableControls& f = controls_;
    EnquiryState& s = state_;
    const auto lists = f.lists();
    for (std::size_t i = 0; i < lists.size(); ++i) {
        lists[i]->clear();
        lists[i]->addItem(kHeaders[i]);
    }
    const int rows = std::clamp(s.EnqCount, 0, kMaxEnqItems);
    for (int r = 1; r <= rows; ++r) {
        const auto& row = s.EnqItems[static_cast<std::size_t>(r)];
        for (std::size_t i = 0; i < lists.size(); ++i) lists[i]->addItem(row[i + 1]);
    }
    if (s.EnqCount > kRowsInView) f.VScroll1.setVisible(true);
    f.VScroll1.setMax(s.EnqCount);
    if (const int step = scrollStepFor(s.EnqCount); step != 0) s.EnqScrollStep = step;
}

void EnquiryTable::SelPart() {
    EnquiryTableControls& f = controls_;
    EnquiryState& s = state_;
    int row = f.EnqQtyList.listIndex();
    if (row < 0 || row > kMaxEnqRows) row = 0;  // nothing selected reads as the header line
    s.EnqSelRow = row;
    const auto& fields = s.EnqItems[static_cast<std::size_t>(row)];
    const auto& boxes = f.amendBoxes;
    for (std::size_t i = 0; i < boxes.size(); ++i) boxes[i]->setText(fields[i + 1]);
}

void EnquiryTable::selectRow(int row) {
    EnquiryTableControls& f = controls_;
    for (Control* list : {&f.EnqQtyList, &f.EnqSizeList, &f.EnqDescList, &f.EnqFinList, &f.EnqMatlList}) {
        list->setListIndex(row);
    }
}

void EnquiryTable::EnqList_Click(Control& clicked) {
    // Setting an index by program clicks that list too; the lists agree after the first pass.
    const int index = clicked.listIndex();
    for (Control* list : controls_.lists()) {
        if (list != &clicked) list->setListIndex(index);
    }
    SelPart();
}

void EnquiryTable::VScroll1_Change() {
    const ScreenScaling& s = scaling_;
    const int moved = controls_.VScroll1.value() * state_.EnqScrollStep;
    const double rest = s.ScreenScale > 1.28 ? 255.0 / s.DpiFactor : s.ScreenScale * 205.0 / s.DpiFactor;
    for (Control* list : controls_.lists()) list->setTop(-(moved + rest));
}

void EnquiryTable::amendRow() {
    EnquiryState& s = state_;
    const int row = s.EnqSelRow;
    if (row < 1 || row > s.EnqCount) return;  // no row selected, or the selected one was deleted
    auto& fields = s.EnqItems[static_cast<std::size_t>(row)];
    const auto& boxes = controls_.amendBoxes;
    for (std::size_t i = 0; i < boxes.size(); ++i) fields[i + 1] = boxes[i]->text();
    ListPosn();
    selectRow(row);
}

void EnquiryTable::deleteRow() {
    EnquiryTableControls& f = controls_;
    EnquiryState& s = state_;
    if (s.EnqSelRow < 1 || s.EnqSelRow > s.EnqCount) return;
    if (!confirm(dialogs_, "Are you sure you want to delete this item?", "Are you sure?")) return;

    for (int r = s.EnqSelRow; r < s.EnqCount; ++r) {
        s.EnqItems[static_cast<std::size_t>(r)] = s.EnqItems[static_cast<std::size_t>(r + 1)];
    }
    emptyRow(s.EnqCount);
    s.EnqCount -= 1;
    if (s.EnqCount <= kRowsInView) {
        f.VScroll1.setVisible(false);
        f.VScroll1.setValue(0);
    }
    ListPosn();
    if (s.EnqCount >= 1) {
        s.EnqSelRow = std::min(s.EnqSelRow, s.EnqCount);
        selectRow(s.EnqSelRow);
    }
}

void EnquiryTable::clearEnquiry() {
    EnquiryTableControls& f = controls_;
    EnquiryState& s = state_;
    if (!confirm(dialogs_, "Are you sure you want to clear your enquiry?", "Are you sure?")) return;

    const auto lists = f.lists();
    for (std::size_t i = 0; i < lists.size(); ++i) {
        lists[i]->clear();
        lists[i]->addItem(kHeaders[i]);
    }
    for (int r = 1; r <= std::clamp(s.EnqCount, 0, kMaxEnqRows); ++r) emptyRow(r);
    for (Control* box : f.amendBoxes) box->setText("");
    s.EnqCount = 0;
    s.EnqSelRow = 0;
    f.VScroll1.setVisible(false);
    ListPosn();
}

EnquiryTable enquiryTableOf(App& app) {
    Form1& f = app.form1;
    const EnquiryTableControls controls{
        f.EnqQtyList,  f.EnqSizeList,
        f.EnqDescList, f.EnqMatlList,
        f.EnqFinList,  {&f.SelQtyBox, &f.SelSizeBox, &f.SelDescBox, &f.SelMatlBox, &f.SelFinBox},
        f.VScroll1};
    return EnquiryTable(app.state, app.state, controls, app.ports.dialogs);
}

}  // namespace pv::enquiry
