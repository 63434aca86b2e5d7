#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "commands/arguments.h"
#include "commands/dispatch.h"
#include "commands/navigation.h"
#include "commands/page_support.h"
#include "enquiry/enquiry.h"
#include "mainwindow/app.h"
#include "mainwindow/movie_files.h"
#include "platform/float_chars.h"

namespace pv::commands {

namespace {

// A number as a movie writes it, sign and decimals allowed ("-1500", "12.5"); nothing for any
// other text or a value no window could use.
std::optional<double> parseDecimal(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    double value = 0;
    const auto [end, error] = text::readDouble(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (!std::isfinite(value) || std::fabs(value) > 1e7) return std::nullopt;
    return value;
}

std::optional<int> panelArgument(const std::string& args) {
    return parseWholeNumberIn(args, 1, kMaterialPanels);
}

Control& matBox(App& app, int panel) {
    return *app.form1.MatBox[panel];
}

void showPanel(App& app, int panel) {
    Control& box = matBox(app, panel);
    box.setHeight(box.height());
    box.bringToFront();
    box.setVisible(true);
}

// A wizard file must lie inside the resources folder: no absolute path, no step up, no folder.
bool isResourceFileName(const std::string& name) {
    if (name.empty() || name.front() == '/') return false;
    if (name.size() >= 2 && name[1] == ':') return false;  // a drive letter
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        const std::string_view part(name.data() + start, end - start);
        if (part == "." || part == "..") return false;
        start = end + 1;
    }
    return name.back() != '/';
}

bool hasControlCharacter(const std::string& name) {
    return std::any_of(name.begin(), name.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}

// With every link followed, the file must still lie below the folder.
bool staysInside(const std::string& folder, const std::string& file) {
    std::error_code error;
    const std::filesystem::path root = std::filesystem::weakly_canonical(folder, error);
    if (error) return false;
    const std::filesystem::path target = std::filesystem::weakly_canonical(file, error);
    if (error) return false;
    const auto [inRoot, inTarget] = std::mismatch(root.begin(), root.end(), target.begin(), target.end());
    return inRoot == root.end() && inTarget != target.end();
}

}  // namespace

void hideMaterialPanels(const std::array<Control*, kMaterialPanels + 1>& MatBox, int last) {
    for (int panel = 1; panel <= last && panel <= kMaterialPanels; ++panel) MatBox[panel]->setVisible(false);
}

void osmLoad(App& app, const std::string& args) {
    Form1& f = app.form1;
    const std::optional<int> record = recordArgument(app.state, args);
    if (!record) return;
    prepareSheet(app, *record);
    enquiry::AddEnq(app);
    f.FeedBox.setVisible(false);
    f.EnquiryBox.setVisible(false);
    f.EnqShadow.setVisible(false);
    f.Timer1->setEnabled(true);
    if (f.Picture1.visible()) f.TextInputBox.setFocus();
}

void openSearchResult(App& app) {
    AppState& s = app.state;
    Form1& f = app.form1;
    // EstablishFile: the record stored for the chosen line.
    const int line = f.List1.listIndex();
    if (line < 0 || line > kMaxCatRecords || !isCatalogueRecord(s, s.ResultRecords[line])) return;
    s.SelectedRecord = s.ResultRecords[line];
    const int record = s.SelectedRecord;

    s.CurrentProduct = record;
    s.ScratchPath = s.CatRecords[record][1] + (s.UseKrfMovies ? ".krf" : ".swf");
    emptyMainPlayer(*app.form1.MainFlash, app.state);
    f.MainFlash->Play();
    s.PendingMovie = *sheetPathOfRecord(s, s, record);
    s.SheetRecord = record;
    s.PendingBarFrame = catalogueFrame(s, record, 3);
    s.CurrentDescription = s.CatRecords[record][7];
    f.EnquiryBox.setVisible(false);
    f.EnqShadow.setVisible(false);
    f.Timer1->setEnabled(true);
    f.flashy->GotoFrame(catalogueFrame(s, record, 2));
    f.flashy->Play();
    f.List1.setFocus();
    s.MaterialPanelOpen = false;
    hideMaterialPanels(app.form1.MatBox, kMaterialPanels);
}

void osmNewmat(App& app, const std::string& args) {
    const std::optional<int> frame = parseWholeNumber(args);
    if (!frame) return;
    app.form1.MainFlash->setMovie(app.state.AppDir);
    app.state.PendingMainFrame = *frame;
    app.form1.Timer2->setEnabled(true);
}

void osmRepos(App& app, const std::string& args) {
    const std::optional<double> top = parseDecimal(args);
    if (!top) return;
    app.state.HistoryNavigating = true;
    app.form1.MainFlash->setMovie(app.state.AppDir);
    app.state.PendingMainTop = *top / app.state.DpiFactor;
    app.form1.Timer2->setEnabled(true);
}

void osmFrameFromFrameMovie(App& app, const std::string& args) {
    const std::optional<int> frame = parseWholeNumber(args);
    if (!frame) return;
    app.form1.flashy->GotoFrame(*frame);
    app.form1.flashy->Play();
    app.form1.botflash->GotoFrame(1);
    ShowHomePage(app);
    enquiry::AddEnq(app);
}

void osmFrameFromPanel(App& app, const std::string& args) {
    const std::optional<int> frame = parseWholeNumber(args);
    if (!frame) return;
    app.state.MaterialPanelOpen = false;
    app.form1.botflash->GotoFrame(1);
    ShowHomePage(app);
    enquiry::AddEnq(app);
    app.form1.flashy->GotoFrame(*frame);
}

void osmToggleMat(App& app, const std::string& args) {
    const std::optional<int> panel = panelArgument(args);
    if (!panel) return;
    ShowHomePage(app);
    enquiry::AddEnq(app);
    app.form1.botflash->GotoFrame(1);
    if (matBox(app, *panel).visible()) {
        matBox(app, *panel).setVisible(false);
        app.state.MaterialPanelOpen = false;
    } else {
        showPanel(app, *panel);
        app.state.MaterialPanelOpen = true;
    }
}

void osmShowMat(App& app, const std::string& args) {
    const std::optional<int> panel = panelArgument(args);
    if (panel && app.state.MaterialPanelOpen) showPanel(app, *panel);
}

void osmToggleFalse(App& app) {
    app.state.MaterialPanelOpen = false;
}

void osmHideMat(App& app) {
    hideMaterialPanels(app.form1.MatBox, kMaterialPanels);
}

void osmSize(App& app, int panel, const std::string& args) {
    const std::optional<int> pixels = parseWholeNumberIn(args, 0, 32767);
    if (panel < 1 || panel > kMaterialPanels || !pixels) return;
    const double scale = app.state.ScreenScale;
    Control& box = matBox(app, panel);
    MoviePlayer& player = *app.form1.PBox[panel];
    box.setHeight(*pixels * 15 * scale);
    player.setHeight(box.height());
    player.setWidth((panel >= 11 ? 2265 : 1125) * scale);
}

void osmWizard(App& app, const std::string& args) {
    std::string name = args;
    for (char& c : name) {
        if (c == '\\') c = '/';
    }
    if (!isResourceFileName(name) || hasControlCharacter(name)) return;
    const std::string resources = app.state.AppDir + "/resources";
    const std::string path = resources + "/" + name;
    if (!staysInside(resources, path)) return;
    app.state.ScratchPath = path;
    app.ports.shell.open(app.state.ScratchPath, "open", 1);
}

}  // namespace pv::commands
