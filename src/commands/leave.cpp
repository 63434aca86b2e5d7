#include <string>
#include <string_view>
#include <utility>

#include "commands/leaving.h"
#include "commands/navigation.h"
#include "mainwindow/app.h"
#include "platform/text.h"

namespace pv::commands {

namespace {

// The company's update page, without a scheme: the shell resolves it as a web address.
constexpr const char* kUpdatePageAddress = "www.partvane-demo.example/partvane/update";

constexpr int kShowMaximised = 3;

// The blanks a desktop trims from a target before reading it (ASCII and Unicode spaces).
bool isSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

// The web address of krf.ini must lead to a web site: one that names a local file (a path from the
// root, a network share, or the file: scheme) would have the web-site button open it instead.
bool isWebAddress(const std::string& address) {
    const std::u32string text = text::toUtf32(address);
    std::size_t first = 0;
    while (first < text.size() && isSpace(text[first])) ++first;
    const std::u32string_view rest = std::u32string_view(text).substr(first);
    if (rest.empty()) return true;  // nothing to open either way
    if (rest.front() == U'/' || rest.front() == U'\\') return false;
    if (rest.size() < 5 || rest[4] != U':') return true;
    constexpr std::u32string_view kFile = U"file";
    for (std::size_t i = 0; i < kFile.size(); ++i) {
        const char32_t c = rest[i] >= U'A' && rest[i] <= U'Z' ? rest[i] + (U'a' - U'A') : rest[i];
        if (c != kFile[i]) return true;
    }
    return false;
}

}  // namespace

void osmWeb(Dialogs& dialogs, Shell& shell, const Installation& installation) {
    MessageBoxRequest question;
    question.text =
        "If you want to visit our website click the OK button below.\r\n"
        "This will launch your default internet browser and take you to our site.\r\n"
        "To come back to this guide simply close or minimise your internet browser";
    question.title = "Visit Website?";
    question.buttons = MsgButtons::OkCancel;
    question.icon = MsgIcon::Question;
    question.defaultButton = 2;
    if (dialogs.messageBox(question) == MsgAnswer::Ok && isWebAddress(installation.WebAddress)) {
        shell.open(installation.WebAddress, "", kShowMaximised);
    }
}

Leaving::Leaving(const LeavingControls& controls, const Installation& installation, Shell& shell,
                 MouseHook& mouse, std::function<void()> endProgram)
    : controls_(controls),
      installation_(installation),
      shell_(shell),
      mouse_(mouse),
      endProgram_(std::move(endProgram)) {}

void Leaving::osmUpdate() {
    LeavingControls& f = controls_;
    f.EnqShadow.setVisible(false);
    f.PreExcelFlash.SetVariable("prodversion", installation_.VersionText);
    f.PreExcelFlash.GotoFrame(46);
    f.PreExcelFlash.Play();
    f.PreExcelBox.setVisible(true);
    f.FeedBox.setVisible(false);
    f.EnqShadow.setVisible(true);
    f.Picture1.setVisible(false);
    f.EnquiryBox.setVisible(false);
    f.AddPartBox.setVisible(false);
    f.AddPartShadow.setVisible(false);
    hideMaterialPanels(f.MatBox, 10);
}

void Leaving::osmUpdateNow() {
    shell_.open(kUpdatePageAddress, "", kShowMaximised);
    osmQuit();
}

void Leaving::osmQuit() {
    mouse_.RemoveMouseHook();
    endProgram_();
}

Leaving leavingOf(App& app) {
    Form1& f = app.form1;
    const LeavingControls controls{*f.PreExcelFlash, f.PreExcelBox, f.EnqShadow,     f.FeedBox, f.Picture1,
                                   f.EnquiryBox,     f.AddPartBox,  f.AddPartShadow, f.MatBox};
    return Leaving(controls, app.state, app.ports.shell, app.ports.mouse, [&app] { app.endProgram(); });
}

void osmUpdate(App& app) {
    leavingOf(app).osmUpdate();
}

void osmUpdateNow(App& app) {
    leavingOf(app).osmUpdateNow();
}

void osmHelp(OtherWindows& windows) {
    windows.sendKeys("{F1}", false);
}

void osmMin(Window& mainWindow) {
    mainWindow.setWindowState(WindowState::Minimised);
}

void osmQuit(App& app) {
    leavingOf(app).osmQuit();
}

}  // namespace pv::commands
