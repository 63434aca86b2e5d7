/*
 * Builds, once, the ordered list of control designs for the main window: each row names a control,
 * its kind and its container by name, plus any text, colour, visibility or caption set on it. The
 * add helper appends a row and returns it so a setting can be applied on the spot, and form1Design
 * keeps the finished list for all callers.
 */
#include "mainwindow/form1_design.h"

#include "mainwindow/form1.h"

namespace pv {

namespace {

constexpr Rgb kShadowGrey{64, 64, 64};

std::vector<ControlDesign> buildDesign() {
    using K = ControlKind;
    std::vector<ControlDesign> d;
    // The returned reference points into the vector and is valid only until the next add may
    // reallocate it, so each row is adjusted before the following add.
    const auto add = [&d](std::string name, K kind, std::string parent = {}) -> ControlDesign& {
        ControlDesign row{.name = std::move(name), .kind = kind, .parent = std::move(parent)};
        d.push_back(std::move(row));
        return d.back();
    };

    // Panels. The shadows are plain dark boxes drawn beneath the panels they follow.
    add("vidcontname", K::Panel);
    add("MainFlashCont", K::Panel);
    add("BotBar", K::Panel);
    add("Picture1", K::Panel);
    add("tradebox", K::Panel).visible = false;
    ControlDesign& listShadow = add("ListShadow", K::Panel);
    listShadow.backColor = kShadowGrey;
    listShadow.visible = false;
    add("pbxHistory", K::Panel).visible = false;
    // Each shadow row comes before its panel's row, so it lies beneath that panel.
    add("EnqShadow", K::Panel).backColor = kShadowGrey;
    add("EnquiryBox", K::Panel);
    // Picture3 is contained in EnquiryBox, whose row must already exist above.
    add("Picture3", K::Panel, "EnquiryBox");
    add("FeedBox", K::Panel);
    add("PreExcelBox", K::Panel);
    add("AddPartShadow", K::Panel).backColor = kShadowGrey;
    add("AddPartBox", K::Panel);

    // Text boxes.
    add("Text2", K::TextBox);  // the version line
    add("TextInputBox", K::TextBox, "Picture1").text = "Enter search criteria here . . . . ";
    add("StandardInputBox", K::TextBox, "Picture1");
    // The no-find message, drawn hidden over the result list it stands in for.
    add("NoFind", K::TextBox, "Picture1").visible = false;
    ControlDesign& noFindCaption = add("NoFindCaption", K::TextBox, "Picture1");
    noFindCaption.text = "No results found - Please try another search";
    noFindCaption.visible = false;
    add("txtFeed1", K::TextBox, "FeedBox").multiLine = true;
    add("txtFeed2", K::TextBox, "FeedBox").multiLine = true;
    add("txtQty", K::TextBox, "FeedBox");
    const char* const details[] = {"PVNameBox",   "PVJobBox",  "PVTelBox",  "PVFaxBox", "PVMailBox",
                                   "PVCoNameBox", "PvAdd1Box", "PVAdd2Box", "PVZipBox", "PVCountryBox"};
    for (const char* name : details) add(name, K::TextBox, "EnquiryBox");
    // The same ten names with a 2 appended, placed in FeedBox instead of EnquiryBox.
    for (const char* name : details) add(std::string(name) + "2", K::TextBox, "FeedBox");
    for (const char* name : {"PartDescBox", "PartMatlBox", "PartSizeBox", "PartFinishBox", "PartQtyBox"})
        add(name, K::TextBox, "AddPartBox");
    for (const char* name : {"SelDescBox", "SelMatlBox", "SelSizeBox", "SelFinBox", "SelQtyBox"})
        add(name, K::TextBox, "EnquiryBox");
    add("Text1", K::TextBox).visible = false;
    ControlDesign& text3 = add("Text3", K::TextBox);
    text3.visible = false;
    text3.multiLine = true;

    // Lists and the rest.
    add("List1", K::ListBox, "Picture1");
    add("List2", K::ListBox, "pbxHistory");
    for (const char* name : {"EnqQtyList", "EnqSizeList", "EnqDescList", "EnqMatlList", "EnqFinList"})
        add(name, K::ListBox, "Picture3");
    add("VScroll1", K::ScrollBar, "EnquiryBox").visible = false;
    add("Command3", K::Button).visible = false;
    // indexedName builds these names the same way Form1 looks them up, starting at 1.
    for (int i = 1; i <= kMaterialPanels; ++i) add(indexedName("MatBox", i), K::Panel);
    add(indexedName("optCopy1", 0), K::OptionButton, "FeedBox").caption = "Yes";
    add(indexedName("optCopy1", 1), K::OptionButton, "FeedBox").caption = "No";
    return d;
}

}  // namespace

const std::vector<ControlDesign>& form1Design() {
    // Built on the first call; later calls return the same vector.
    static const std::vector<ControlDesign> design = buildDesign();
    return design;
}

}  // namespace pv
