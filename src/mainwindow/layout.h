#pragma once

// The main window's layout: each control's design rectangle on a 12000 x 9000 twip screen, in
// the order the window places them, and the rules that stretch it to the real screen.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/control.h"
#include "platform/desktop.h"

namespace pv {

inline constexpr int kDesignWidth = 12000;  // twips
inline constexpr int kDesignHeight = 9000;

// How a row's rectangle is worked out, beyond setting each design value it gives by the scaling
// rule.
enum class GeometryRule {
    Scaled,
    CentredWindow,        // the main window: scaled size, centred on the screen
    UnscaledHeightAtOne,  // at a scale of exactly 1 the height is 1600 twips, unscaled
    TopNotBelow255,       // the enquiry columns: a top below -255 becomes -255
    WidthFifteenScaled,   // width 15 x ScreenScale only
};

enum class FontRule { None, ScaledNoCap, ScaledCappedAt10 };

// How a player starts once its movie is set: Playing := True, or Play.
enum class MovieStart { None, Playing, Play };

struct LayoutRow {
    std::string_view control{};  // "MatBox" for the control array "MatBox(3)"
    int index = -1;              // index in the control array; -1 for a single control
    std::optional<int> left{};   // design twips; nothing when the load does not set it
    std::optional<int> top{};
    std::optional<int> width{};
    std::optional<int> height{};
    GeometryRule rule = GeometryRule::Scaled;
    std::string_view sizeOf{};  // width and height copied from this control as already placed
    FontRule font = FontRule::None;
    std::optional<Rgb> backColor{};
    bool hidden = false;
    bool bringToFront = false;
    std::string_view movie{};      // fixed movie (resources folder) the player loads
    bool movieTakesIndex = false;  // "pbox" + index
    MovieStart start = MovieStart::None;
};

// Every row, in placing order. The main window is "Form1".
std::span<const LayoutRow> layoutTable();

// What the load does to one control. Geometry values are twips, held at single precision.
struct PlacedControl {
    std::string name;  // "Form1", "Text2", "PBox(12)", "optCopy1(0)"
    std::optional<double> left;
    std::optional<double> top;
    std::optional<double> width;
    std::optional<double> height;
    std::optional<double> fontSize;  // points
    std::optional<Rgb> backColor;
    bool hidden = false;
    bool bringToFront = false;
    std::string movie;  // fixed movie name, e.g. "pbox12"; empty when none
    MovieStart start = MovieStart::None;
};

struct MainWindowLayout {
    float screenScale = 1;
    std::vector<PlacedControl> controls;  // in placing order; a control may appear more than once
};

// The smaller of the screen's width / 12000 and height / 9000 in twips, so the design fits both
// ways on wide screens; on 4:3 screens it is the width ratio.
float screenScaleFor(const ScreenMetrics& screen);

// The scaling rule: v x ScreenScale / DpiFactor at single precision.
double scaleTwips(double designTwips, double screenScale, double dpiFactor);

// The font rule: 8 x ScreenScale, capped at 10 when asked, then / DpiFactor.
double scaledFontSize(double screenScale, double dpiFactor, bool capAt10);

MainWindowLayout layOutMainWindow(const ScreenMetrics& screen, double dpiFactor);

}  // namespace pv
