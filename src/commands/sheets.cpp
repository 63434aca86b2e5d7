/*
 * Carries out the movies' commands that open product sheets, return to the home page, and show,
 * hide and size the material panels. It also handles the page's material word and opening a wizard
 * file. sheetsOf builds a fresh Sheets for each command, holding only references into the App's
 * controls and state. Opening a sheet goes through queueSheet: the pending movie, bar frame and
 * description go into PageState, and Timer1 is enabled to load them. Timer2 applies
 * PendingMainFrame and PendingMainTop to the page player. Numeric and file-name arguments are
 * checked first, and an unusable one makes the command do nothing.
 */
#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "commands/arguments.h"
#include "commands/navigation.h"
#include "commands/page_support.h"
#include "commands/sheets.h"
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
    // A single leading plus is dropped before reading, so "+12" reads as 12.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    double value = 0;
    const auto [end, error] = text::readDouble(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed: "12abc" stops at "a" and gives nothing.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // Infinity, NaN and magnitudes above ten million are refused, while -1500 and 12.5 pass.
    if (!std::isfinite(value) || std::fabs(value) > 1e7) return std::nullopt;
    return value;
}

std::optional<int> panelArgument(const std::string& args) {
    // The result indexes MatBox, whose panels run from 1 to kMaterialPanels.
    return parseWholeNumberIn(args, 1, kMaterialPanels);
}

// A wizard file must lie inside the resources folder: no absolute path, no step up, no folder.
bool isResourceFileName(const std::string& name) {
    // This runs after backslashes became slashes, so a leading backslash is refused here too.
    if (name.empty() || name.front() == '/') return false;
    // "C:x" and "c:/x" are refused.
    if (name.size() >= 2 && name[1] == ':') return false;  // a drive letter
    std::size_t start = 0;
    // The loop runs once per slash-separated part, including an empty last part. "a/../b" fails on
    // "..", while "a//b" passes this test.
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        const std::string_view part(name.data() + start, end - start);
        if (part == "." || part == "..") return false;
        start = end + 1;
    }
    // A trailing slash names a folder, so "docs/" is refused.
    return name.back() != '/';
}

bool hasControlCharacter(const std::string& name) {
    return std::any_of(name.begin(), name.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes below 0x20 and DEL are refused. The bytes of multi-byte characters are 0x80 or
        // more and pass.
        return byte < 0x20 || byte == 0x7F;
    });
}

// With every link followed, the file must still lie below the folder.
bool staysInside(const std::string& folder, const std::string& file) {
    std::error_code error;
    // weakly_canonical resolves links in the parts of the path that exist, so a link inside
    // resources pointing elsewhere is followed before comparing. Any error refuses the file.
    const std::filesystem::path root = std::filesystem::weakly_canonical(folder, error);
    if (error) return false;
    const std::filesystem::path target = std::filesystem::weakly_canonical(file, error);
    if (error) return false;
    // Paths are compared part by part, not as strings, so "resources2/x" does not pass as lying
    // inside "resources". The file must have at least one part beyond the folder, which refuses
    // the folder itself.
    const auto [inRoot, inTarget] = std::mismatch(root.begin(), root.end(), target.begin(), target.end());
    return inRoot == root.end() && inTarget != target.end();
}

}  // namespace

void hideMaterialPanels(const std::array<Control*, kMaterialPanels + 1>& MatBox, int last) {
    // A `last` above kMaterialPanels is cut to it, and index 0 is never touched.
    for (int panel = 1; panel <= last && panel <= kMaterialPanels; ++panel) MatBox[panel]->setVisible(false);
}

Sheets::Sheets(const SheetControls& controls, const Installation& installation, const Catalogue& catalogue,
               SearchState& search, HistoryState& history, PageState& page, const ScreenScaling& scaling,
               Shell& shell, std::function<void()> refreshAddPart)
    : controls_(controls),
      installation_(installation),
      catalogue_(catalogue),
      search_(search),
      history_(history),
      page_(page),
      scaling_(scaling),
      shell_(shell),
      refreshAddPart_(std::move(refreshAddPart)) {}

Control& Sheets::matBox(int panel) {
    return *controls_.MatBox[panel];
}

void Sheets::showPanel(int panel) {
    Control& box = matBox(panel);
    box.setHeight(box.height());
    box.bringToFront();
    box.setVisible(true);
}

void Sheets::queueSheet(int record) {
    // The optional path is dereferenced directly, so the record must have a sheet path.
    page_.PendingMovie = *sheetPathOfRecord(installation_, catalogue_, record);
    page_.SheetRecord = record;
    // Field 7 becomes the description that AddEnq later puts into the add-part form.
    page_.PendingBarFrame = catalogueFrame(catalogue_, record, 3);
    page_.CurrentDescription = catalogue_.CatRecords[record][7];
}

void Sheets::closeEnquiryPanels() {
    controls_.FeedBox.setVisible(false);
    controls_.EnquiryBox.setVisible(false);
    controls_.EnqShadow.setVisible(false);
}

void Sheets::prepareSheet(int record) {
    // Clearing description, material and finish keeps the previous page's values out of the
    // add-part form until the new sheet's material word arrives.
    page_.CurrentDescription.clear();
    page_.CurrentMaterial.clear();
    page_.CurrentFinish.clear();
    // The page player starts at frame 1 at the top. loadhistory replaces the frame after this
    // call.
    page_.PendingMainFrame = 1;
    page_.PendingMainTop = 0;
    hideMaterialPanels(controls_.MatBox, kMaterialPanels);
    page_.MaterialPanelOpen = false;
    emptyMainPlayer(controls_.MainFlash, installation_);
    // CurrentProduct is what the add-part form reads for its product reference.
    page_.CurrentProduct = record;
    queueSheet(record);
}

void Sheets::osmLoad(const std::string& args) {
    const std::optional<int> record = recordArgument(catalogue_, args);
    // Without a usable record the command changes nothing.
    if (!record) return;
    prepareSheet(*record);
    // The add-part form is refilled after prepareSheet. It gets the new record's description, with
    // material and finish empty.
    refreshAddPart_();
    closeEnquiryPanels();
    controls_.Timer1.setEnabled(true);
    // While the search panel is open, the keyboard returns to its text box.
    if (controls_.Picture1.visible()) controls_.TextInputBox.setFocus();
}

void Sheets::openSearchResult() {
    // EstablishFile: the record stored for the chosen line.
    const int line = controls_.List1.listIndex();
    // The upper bound keeps the ResultRecords read in range. A line whose stored record is not in
    // the catalogue is ignored.
    if (line < 0 || line > kMaxCatRecords || !isCatalogueRecord(catalogue_, search_.ResultRecords[line]))
        return;
    search_.SelectedRecord = search_.ResultRecords[line];
    const int record = search_.SelectedRecord;

    page_.CurrentProduct = record;
    // The path is field 1 plus ".krf" or ".swf", chosen by UseKrfMovies.
    page_.ScratchPath = catalogue_.CatRecords[record][1] + (installation_.UseKrfMovies ? ".krf" : ".swf");
    emptyMainPlayer(controls_.MainFlash, installation_);
    controls_.MainFlash.Play();
    queueSheet(record);
    controls_.EnquiryBox.setVisible(false);
    controls_.EnqShadow.setVisible(false);
    controls_.Timer1.setEnabled(true);
    // The frame movie moves to the record's frame at once. The bottom-bar frame waits in
    // PendingBarFrame.
    controls_.flashy.GotoFrame(catalogueFrame(catalogue_, record, 2));
    controls_.flashy.Play();
    controls_.List1.setFocus();
    page_.MaterialPanelOpen = false;
    hideMaterialPanels(controls_.MatBox, kMaterialPanels);
}

// Unlike osmLoad, this moves the bottom bar and the frame movie at once and hands the page's frame
// to Timer2.
void Sheets::loadhistory(int record, int frame) {
    if (!isCatalogueRecord(catalogue_, record)) return;
    prepareSheet(record);
    controls_.botflash.GotoFrame(page_.PendingBarFrame);
    controls_.botflash.Play();
    controls_.flashy.GotoFrame(catalogueFrame(catalogue_, record, 2));
    controls_.flashy.Play();
    refreshAddPart_();
    closeEnquiryPanels();
    // This is set after prepareSheet, which resets it to 1.
    page_.PendingMainFrame = frame;
    controls_.Timer2.setEnabled(true);
    if (controls_.Picture1.visible()) controls_.TextInputBox.setFocus();
}

void Sheets::ShowHomePage() {
    MoviePlayer& player = controls_.MainFlash;
    player.setMovie(installation_.AppDir);
    player.setTop(0);
    // The home page is the intro movie. The add-part form's onHomePage recognises it by a movie
    // name ending in intro.krf or intro.swf.
    player.setMovie(resourceMoviePath(installation_, "intro"));
    player.Play();
}

void Sheets::osmNewmat(const std::string& args) {
    const std::optional<int> frame = parseWholeNumber(args);
    if (!frame) return;
    controls_.MainFlash.setMovie(installation_.AppDir);
    // The frame waits in PendingMainFrame until Timer2 applies it.
    page_.PendingMainFrame = *frame;
    controls_.Timer2.setEnabled(true);
}

void Sheets::osmRepos(const std::string& args) {
    const std::optional<double> top = parseDecimal(args);
    if (!top) return;
    // The flag makes the next material word clear it instead of adding a history entry.
    history_.HistoryNavigating = true;
    controls_.MainFlash.setMovie(installation_.AppDir);
    // The movie's offset is divided by DpiFactor: 1500 at a factor of 1.5 gives 1000.
    page_.PendingMainTop = *top / scaling_.DpiFactor;
    controls_.Timer2.setEnabled(true);
}

void Sheets::osmFrameFromFrameMovie(const std::string& args) {
    const std::optional<int> frame = parseWholeNumber(args);
    if (!frame) return;
    controls_.flashy.GotoFrame(*frame);
    controls_.flashy.Play();
    controls_.botflash.GotoFrame(1);
    ShowHomePage();
    refreshAddPart_();
}

void Sheets::osmFrameFromPanel(const std::string& args) {
    const std::optional<int> frame = parseWholeNumber(args);
    if (!frame) return;
    // Clearing the flag makes osmShowMat show nothing until osmToggleMat opens a panel again.
    page_.MaterialPanelOpen = false;
    controls_.botflash.GotoFrame(1);
    ShowHomePage();
    refreshAddPart_();
    controls_.flashy.GotoFrame(*frame);
}

void Sheets::osmToggleMat(const std::string& args) {
    const std::optional<int> panel = panelArgument(args);
    if (!panel) return;
    ShowHomePage();
    refreshAddPart_();
    controls_.botflash.GotoFrame(1);
    // Only the chosen panel toggles, and other panels keep their visibility. The flag follows the
    // latest toggle.
    if (matBox(*panel).visible()) {
        matBox(*panel).setVisible(false);
        page_.MaterialPanelOpen = false;
    } else {
        showPanel(*panel);
        page_.MaterialPanelOpen = true;
    }
}

void Sheets::osmShowMat(const std::string& args) {
    const std::optional<int> panel = panelArgument(args);
    // A panel is shown only while the flag set by osmToggleMat is on.
    if (panel && page_.MaterialPanelOpen) showPanel(*panel);
}

void Sheets::osmToggleFalse() {
    page_.MaterialPanelOpen = false;
}

void Sheets::osmHideMat() {
    hideMaterialPanels(controls_.MatBox, kMaterialPanels);
}

void Sheets::osmSize(int panel, const std::string& args) {
    // Pixels must lie between 0 and 32767. The panel number comes from the caller and is
    // range-checked here as well.
    const std::optional<int> pixels = parseWholeNumberIn(args, 0, 32767);
    if (panel < 1 || panel > kMaterialPanels || !pixels) return;
    const double scale = scaling_.ScreenScale;
    Control& box = matBox(panel);
    MoviePlayer& player = *controls_.PBox[panel];
    // The height is pixels times 15 times ScreenScale, so 100 pixels at scale 1 give 1500. The
    // player then takes the box's height.
    box.setHeight(*pixels * 15 * scale);
    player.setHeight(box.height());
    // Panels 11 and up get a width of 2265, the others 1125, both scaled.
    player.setWidth((panel >= 11 ? 2265 : 1125) * scale);
}

void Sheets::osmWizard(const std::string& args) {
    std::string name = args;
    // Converting first means "a\..\b" is checked, and refused, as "a/../b".
    for (char& c : name) {
        if (c == '\\') c = '/';
    }
    if (!isResourceFileName(name) || hasControlCharacter(name)) return;
    const std::string resources = installation_.AppDir + "/resources";
    const std::string path = resources + "/" + name;
    // The name checks cannot see links, so staysInside compares the resolved paths.
    if (!staysInside(resources, path)) return;
    page_.ScratchPath = path;
    shell_.open(page_.ScratchPath, "open", 1);
}

void Sheets::material(const std::string& args, History& history) {
    if (!args.empty()) {
        // Without a comma the whole text is the material.
        const std::size_t comma = args.find(',');
        page_.CurrentMaterial = args.substr(0, comma);
        page_.CurrentFinish = comma == std::string::npos ? std::string() : args.substr(comma + 1);
    }
    // osmRepos sets this flag. The material word that follows only clears it, so that page is not
    // added to the history again.
    if (history_.HistoryNavigating) {
        history_.HistoryNavigating = false;
    } else {
        // A frame far outside any movie is not recorded; taking 2 from it must not overflow.
        const long current = controls_.MainFlash.CurrentFrame();
        // With the current frame at 12, frame 10 is recorded.
        const long frame = current < std::numeric_limits<long>::min() + 2 ? current : current - 2;
        history.AddHistory(std::to_string(page_.SheetRecord), std::to_string(frame), page_.CurrentMaterial);
    }
    refreshAddPart_();
    // The pending print is consumed once: the first material word after it enables PTester.
    if (page_.PrintTogglePending) {
        page_.PrintTogglePending = false;
        controls_.PTester.setEnabled(true);
    }
}

Sheets sheetsOf(App& app) {
    Form1& f = app.form1;
    // MatBox and PBox are bound by reference to the main form's arrays.
    const SheetControls controls{*f.MainFlash, *f.flashy,    *f.botflash, f.MatBox,   f.PBox,
                                 f.FeedBox,    f.EnquiryBox, f.EnqShadow, f.Picture1, f.TextInputBox,
                                 f.List1,      *f.Timer1,    *f.Timer2,   *f.PTester};
    // app.state is passed for every state reference, so all six share one object. refreshAddPart
    // runs AddEnq, which refills the add-part form.
    return Sheets(controls, app.state, app.state, app.state, app.state, app.state, app.state, app.ports.shell,
                  [&app] { enquiry::AddEnq(app); });
}

// The movies' words reach the sheets with the whole program.

void osmLoad(App& app, const std::string& args) {
    // Each of these builds a fresh Sheets for the single call.
    sheetsOf(app).osmLoad(args);
}

void openSearchResult(App& app) {
    sheetsOf(app).openSearchResult();
}

void osmNewmat(App& app, const std::string& args) {
    sheetsOf(app).osmNewmat(args);
}

void osmRepos(App& app, const std::string& args) {
    sheetsOf(app).osmRepos(args);
}

void osmFrameFromFrameMovie(App& app, const std::string& args) {
    sheetsOf(app).osmFrameFromFrameMovie(args);
}

void osmFrameFromPanel(App& app, const std::string& args) {
    sheetsOf(app).osmFrameFromPanel(args);
}

void osmToggleMat(App& app, const std::string& args) {
    sheetsOf(app).osmToggleMat(args);
}

void osmShowMat(App& app, const std::string& args) {
    sheetsOf(app).osmShowMat(args);
}

void osmToggleFalse(App& app) {
    sheetsOf(app).osmToggleFalse();
}

void osmHideMat(App& app) {
    sheetsOf(app).osmHideMat();
}

void osmSize(App& app, int panel, const std::string& args) {
    sheetsOf(app).osmSize(panel, args);
}

void osmWizard(App& app, const std::string& args) {
    sheetsOf(app).osmWizard(args);
}

}  // namespace pv::commands
