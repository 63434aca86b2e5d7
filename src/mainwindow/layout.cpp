/*
 * Holds the main window's placement table, built and checked at compile time, and turns it into
 * screen positions. Each row gives design-time twips, a movie or flags for one control; a control
 * may have several rows, and layOutMainWindow makes one PlacedControl per row in table order.
 * Sizes are multiplied by a screen scale and divided by the DPI factor, a row may copy the size of
 * a control placed before it, and a geometry rule can then override the result.
 */
#include "mainwindow/layout.h"

#include <algorithm>
#include <array>

namespace pv {

namespace {

// Must equal the number of rows buildTable adds; a mismatch either way throws during constant
// evaluation and so fails the build.
constexpr std::size_t kRowCount = 107;
constexpr Rgb kOptionBack{204, 214, 229};

constexpr LayoutRow hiddenPanel(std::string_view name, int left, int top, int width, int height,
                                bool toFront) {
    return {.control = name,
            .left = left,
            .top = top,
            .width = width,
            .height = height,
            .hidden = true,
            .bringToFront = toFront};
}

constexpr LayoutRow fontBox(std::string_view name, int left, int top, int width, int height) {
    return {.control = name,
            .left = left,
            .top = top,
            .width = width,
            .height = height,
            .font = FontRule::ScaledCappedAt10};
}

// All five columns share a design top of -205 and a height of 23085; the rule keeps the scaled top
// from going below -255, so at a scale of 2 and DPI factor 1 the top of -410 becomes -255.
constexpr LayoutRow enquiryColumn(std::string_view name, int left, int width) {
    return {.control = name,
            .left = left,
            .top = -205,
            .width = width,
            .height = 23085,
            .rule = GeometryRule::TopNotBelow255,
            .font = FontRule::ScaledCappedAt10};
}

// Copies its size from sizeOf; only atOrigin rows get a left and top of 0, others leave both unset
// so the placement keeps no position for them.
constexpr LayoutRow player(std::string_view name, std::string_view sizeOf, std::string_view movie,
                           bool atOrigin) {
    LayoutRow row{.control = name, .sizeOf = sizeOf, .movie = movie, .start = MovieStart::Playing};
    if (atOrigin) {
        row.left = 0;
        row.top = 0;
    }
    return row;
}

constexpr std::array<LayoutRow, kRowCount> buildTable() {
    std::array<LayoutRow, kRowCount> rows{};
    std::size_t n = 0;
    const auto add = [&](const LayoutRow& row) {
        // A throw is not allowed in a constant evaluation, so reaching one stops compilation with
        // this message.
        if (n == rows.size()) throw "the layout table holds more rows than kRowCount";
        rows[n++] = row;
    };

    add({.control = "pbxHistory", .left = 4620, .top = 405, .width = 5295, .height = 7050});
    add({.control = "swfHistory",
         .left = 0,
         .top = 0,
         .width = 5295,
         .height = 7050,
         .movie = "history",
         .start = MovieStart::Play});
    add({.control = "Text2", .left = 8400, .top = 8750, .width = 3500});
    add({.control = "List2", .left = 90, .top = 810, .width = 5115, .height = 6150});
    add({.control = "ListShadow", .left = 4680, .top = 465, .width = 5295, .height = 7050});
    add({.control = "txtFeed1", .left = 2565, .top = 2595, .width = 4800, .height = 735});
    add({.control = "txtFeed2", .left = 2565, .top = 3660, .width = 4800, .height = 735});
    add({.control = "txtQty", .left = 2565, .top = 5205, .width = 600, .height = 375});
    // Option buttons get a position and a colour but no size.
    add({.control = "optCopy1", .index = 0, .left = 2565, .top = 4815, .backColor = kOptionBack});
    add({.control = "optCopy1", .index = 1, .left = 3465, .top = 4815, .backColor = kOptionBack});
    // Ten narrow boxes stepped 1140 twips apart with 15 twips between them: box 3 starts at 420 +
    // 2 * 1140 = 2700, and the last ends at 10680 + 1125 = 11805.
    for (int i = 1; i <= 10; ++i) {
        add({.control = "MatBox",
             .index = i,
             .left = 420 + (i - 1) * 1140,
             .top = 1610,
             .width = 1125,
             .hidden = true});
    }
    // Five wide boxes at 2280-twip steps cover the same strip as the ten narrow ones, box 15
    // starting at 9540 and also ending at 11805.
    for (int i = 1; i <= 5; ++i) {
        add({.control = "MatBox",
             .index = 10 + i,
             .left = 420 + (i - 1) * 2280,
             .top = 1610,
             .width = 2265,
             .hidden = true});
    }
    // Movie only, no geometry; movieTakesIndex makes PBox(3) load pbox3.
    for (int i = 1; i <= 15; ++i) {
        add({.control = "PBox",
             .index = i,
             .movie = "pbox",
             .movieTakesIndex = true,
             .start = MovieStart::Playing});
    }
    add({.control = "FlashPrint", .left = 562, .top = 2531, .width = 2355, .height = 1137});
    add({.control = "MainFlashCont", .left = 420, .top = 2115, .width = 7845, .height = 6105});
    add({.control = "MainFlash",
         .left = -300,
         .top = 0,
         .width = 9000,
         .height = 12728});  // clipped by its panel
    add({.control = "TextInputBox",
         .left = 240,
         .top = 315,
         .width = 4065,
         .height = 285,
         .font = FontRule::ScaledNoCap});
    add({.control = "StandardInputBox",
         .left = 4860,
         .top = 315,
         .width = 1200,
         .height = 285,
         .font = FontRule::ScaledNoCap});
    add({.control = "List1",
         .left = 240,
         .top = 720,
         .width = 6975,
         .height = 1560,
         .font = FontRule::ScaledNoCap});
    add({.control = "NoFind", .left = 270, .top = 750, .width = 6915, .height = 1470});
    add({.control = "NoFindCaption", .left = 285, .top = 1245, .width = 6675, .height = 300});
    add({.control = "tradebox", .left = 420, .top = 5250, .width = 7500, .height = 2745});
    // Its size is the design size, scaled; the centring rule then sets its left and top.
    add({.control = "Form1",
         .width = kDesignWidth,
         .height = kDesignHeight,
         .rule = GeometryRule::CentredWindow});
    add({.control = "vidcontname", .left = 0, .top = 0, .width = 12000, .height = 9000});
    // flashy appears again below with its movie; each row yields its own placed entry.
    add({.control = "flashy", .left = 0, .top = 0, .width = 12000, .height = 9000});
    add(hiddenPanel("Picture1", 420, 5250, 7500, 2745, false));
    add(hiddenPanel("EnqShadow", 630, 2325, 7545, 5805, false));
    add(hiddenPanel("EnquiryBox", 570, 2265, 7545, 5805, true));
    add(hiddenPanel("FeedBox", 570, 2265, 7545, 5805, true));
    // The user-detail boxes and their copies on the second screen.
    constexpr std::array<std::array<std::string_view, 2>, 5> companyColumn = {
        {{"PVCoNameBox", "PVCoNameBox2"},
         {"PvAdd1Box", "PvAdd1Box2"},
         {"PVAdd2Box", "PVAdd2Box2"},
         {"PVZipBox", "PVZipBox2"},
         {"PVCountryBox", "PVCountryBox2"}}};
    constexpr std::array<std::array<std::string_view, 2>, 5> personColumn = {{{"PVNameBox", "PVNameBox2"},
                                                                              {"PVJobBox", "PVJobBox2"},
                                                                              {"PVTelBox", "PVTelBox2"},
                                                                              {"PVFaxBox", "PVFaxBox2"},
                                                                              {"PVMailBox", "PVMailBox2"}}};
    // Each name and its second-screen copy get the same left, top and size, in five rows 269 or
    // 270 twips apart.
    constexpr std::array<int, 5> detailTops = {562, 832, 1101, 1371, 1640};
    for (std::size_t i = 0; i < 5; ++i) {
        for (std::string_view name : companyColumn[i]) add(fontBox(name, 1500, detailTops[i], 2543, 285));
    }
    for (std::size_t i = 0; i < 5; ++i) {
        for (std::string_view name : personColumn[i]) add(fontBox(name, 5250, detailTops[i], 1980, 285));
    }
    // At a screen scale of exactly 1 the rule replaces the height with 1600.
    add({.control = "Picture3",
         .left = 281,
         .top = 2200,
         .width = 6949,
         .height = 1511,
         .rule = GeometryRule::UnscaledHeightAtOne});
    add(enquiryColumn("EnqQtyList", -15, 902));
    add(enquiryColumn("EnqSizeList", 843, 902));
    add(enquiryColumn("EnqDescList", 1687, 3129));
    add(enquiryColumn("EnqMatlList", 4500, 1148));
    add(enquiryColumn("EnqFinList", 5625, 1320));
    add({.control = "VScroll1",
         .left = 7031,
         .top = 2200,
         .width = 199,
         .height = 1511,
         .rule = GeometryRule::UnscaledHeightAtOne});
    add(fontBox("SelDescBox", 1406, 3937, 5824, 285));
    add(fontBox("SelMatlBox", 1406, 4312, 1792, 285));
    add(fontBox("SelSizeBox", 1406, 4687, 1792, 285));
    add(fontBox("SelFinBox", 4570, 4312, 2656, 285));
    add(fontBox("SelQtyBox", 4570, 4687, 2656, 285));
    add(fontBox("PartDescBox", 1406, 1312, 5824, 285));
    add(fontBox("PartMatlBox", 1406, 1687, 1792, 285));
    add(fontBox("PartSizeBox", 1406, 2062, 1792, 285));
    add(fontBox("PartFinishBox", 4570, 1687, 2656, 285));
    add(fontBox("PartQtyBox", 4570, 2062, 2656, 285));
    add(hiddenPanel("PreExcelBox", 570, 2265, 7545, 5805, true));
    add(hiddenPanel("AddPartShadow", 690, 5010, 7425, 3000, false));
    add(hiddenPanel("AddPartBox", 630, 4950, 7425, 3000, true));
    add({.control = "BotBar", .left = 350, .top = 8220, .width = 7920, .height = 750});
    // Takes BotBar's scaled width and height, placed a row above.
    add({.control = "botflash", .sizeOf = "BotBar"});
    add({.control = "flashy", .movie = "back", .start = MovieStart::Playing});
    add(player("flashy2", "Picture1", "search", false));
    add(player("EnqFlash", "EnquiryBox", "enquiry", true));
    add(player("feedFlash", "FeedBox", "feedback", true));
    add(player("PreExcelFlash", "EnquiryBox", "preexcel", true));  // sized as EnquiryBox, as designed
    add(player("AddFlash", "AddPartBox", "add", true));
    add(player("flashy3", "tradebox", "trade", false));
    add({.control = "botflash", .movie = "buttons", .start = MovieStart::Playing});
    // Only its width changes here: the rule sets it to 15 times the screen scale, without the DPI
    // division.
    add({.control = "Picture1", .rule = GeometryRule::WidthFifteenScaled});

    if (n != rows.size()) throw "the layout table holds fewer rows than kRowCount";
    // A copied size must come from a control placed earlier with both a width and a height.
    for (std::size_t i = 0; i < n; ++i) {
        if (rows[i].sizeOf.empty()) continue;
        bool found = false;
        for (std::size_t j = 0; j < i; ++j) {
            found = found || (rows[j].control == rows[i].sizeOf && rows[j].width && rows[j].height);
        }
        if (!found) throw "a copied size names no control placed before it";
    }
    return rows;
}

// constexpr forces buildTable to run while compiling, turning each of its checks into a build
// error.
constexpr std::array<LayoutRow, kRowCount> kLayoutTable = buildTable();

// A negative index marks a plain control; otherwise indexedName gives names such as PBox(3).
std::string controlName(const LayoutRow& row) {
    return row.index < 0 ? std::string(row.control) : indexedName(std::string(row.control), row.index);
}

// Searches backwards, so the latest entry with that name and both a width and a height wins;
// nullptr if none.
const PlacedControl* lastPlaced(const std::vector<PlacedControl>& placed, std::string_view name) {
    const auto it = std::find_if(placed.rbegin(), placed.rend(), [&](const PlacedControl& c) {
        return c.name == name && c.width && c.height;
    });
    return it == placed.rend() ? nullptr : &*it;
}

}  // namespace

std::span<const LayoutRow> layoutTable() {
    return kLayoutTable;
}

float screenScaleFor(const ScreenMetrics& screen) {
    const double byWidth = screen.widthTwips() / kDesignWidth;
    const double byHeight = screen.heightTwips() / kDesignHeight;
    return static_cast<float>(std::min(byWidth, byHeight));
}

double scaleTwips(double designTwips, double screenScale, double dpiFactor) {
    return static_cast<float>(designTwips * screenScale / dpiFactor);
}

double scaledFontSize(double screenScale, double dpiFactor, bool capAt10) {
    double size = static_cast<float>(8 * screenScale);
    if (capAt10 && size > 10) size = 10;
    return static_cast<float>(size / dpiFactor);
}

MainWindowLayout layOutMainWindow(const ScreenMetrics& screen, double dpiFactor) {
    MainWindowLayout layout;
    layout.screenScale = screenScaleFor(screen);
    const double scale = layout.screenScale;
    // An unset design value stays unset rather than becoming zero.
    const auto scaled = [&](const std::optional<int>& v) -> std::optional<double> {
        if (!v) return std::nullopt;
        return scaleTwips(*v, scale, dpiFactor);
    };

    layout.controls.reserve(kLayoutTable.size());
    for (const LayoutRow& row : kLayoutTable) {
        PlacedControl c;
        c.name = controlName(row);
        c.left = scaled(row.left);
        c.top = scaled(row.top);
        c.width = scaled(row.width);
        c.height = scaled(row.height);
        // A copied size replaces the row's own scaled one; if no earlier entry qualifies, the row
        // keeps its own.
        if (!row.sizeOf.empty()) {
            if (const PlacedControl* source = lastPlaced(layout.controls, row.sizeOf)) {
                c.width = source->width;
                c.height = source->height;
            }
        }
        switch (row.rule) {
            case GeometryRule::Scaled:
                break;
            case GeometryRule::CentredWindow:
                // Uses the screen's twips directly, without the DPI division applied to the width;
                // the Form1 row sets both a width and a height, which these dereferences rely on.
                c.left = static_cast<float>((screen.widthTwips() - *c.width) / 2);
                c.top = static_cast<float>((screen.heightTwips() - *c.height) / 2);
                break;
            case GeometryRule::UnscaledHeightAtOne:
                // Compared against the float scale exactly, so a scale of 1.0001 keeps the scaled
                // height.
                if (layout.screenScale == 1.0f) c.height = 1600;
                break;
            case GeometryRule::TopNotBelow255:
                // Only a set top is clamped; an unset one stays unset.
                if (c.top && *c.top < -255) c.top = -255;
                break;
            case GeometryRule::WidthFifteenScaled:
                c.width = static_cast<float>(15 * scale);
                break;
        }
        if (row.font != FontRule::None) {
            // ScaledNoCap rows get the uncapped size.
            c.fontSize = scaledFontSize(scale, dpiFactor, row.font == FontRule::ScaledCappedAt10);
        }
        c.backColor = row.backColor;
        c.hidden = row.hidden;
        c.bringToFront = row.bringToFront;
        if (!row.movie.empty()) {
            c.movie = std::string(row.movie);
            if (row.movieTakesIndex) c.movie += std::to_string(row.index);
        }
        c.start = row.start;
        layout.controls.push_back(std::move(c));
    }
    return layout;
}

}  // namespace pv
