#include "commands/navigation.h"
#include "mainwindow/app.h"

namespace pv::commands {

namespace {

// The company's update page, without a scheme: the shell resolves it as a web address.
constexpr const char* kUpdatePageAddress = "www.partvane-demo.example/partvane/update";

constexpr int kShowMaximised = 3;

}  // namespace

void osmWeb(App& app) {
    MessageBoxRequest question;
    question.text =
        "If you want to visit our website click the OK button below.\r\n"
        "This will launch your default internet browser and take you to our site.\r\n"
        "To come back to this guide simply close or minimise your internet browser";
    question.title = "Visit Website?";
    question.buttons = MsgButtons::OkCancel;
    question.icon = MsgIcon::Question;
    question.defaultButton = 2;
    if (app.ports.dialogs.messageBox(question) == MsgAnswer::Ok) {
        app.ports.shell.open(app.state.WebAddress, "", kShowMaximised);
    }
}

void osmUpdate(App& app) {
    Form1& f = app.form1;
    f.EnqShadow.setVisible(false);
    f.PreExcelFlash->SetVariable("prodversion", app.state.VersionText);
    f.PreExcelFlash->GotoFrame(46);
    f.PreExcelFlash->Play();
    f.PreExcelBox.setVisible(true);
    f.FeedBox.setVisible(false);
    f.EnqShadow.setVisible(true);
    f.Picture1.setVisible(false);
    f.EnquiryBox.setVisible(false);
    f.AddPartBox.setVisible(false);
    f.AddPartShadow.setVisible(false);
    hideMaterialPanels(app, 10);
}

void osmUpdateNow(App& app) {
    app.ports.shell.open(kUpdatePageAddress, "", kShowMaximised);
    osmQuit(app);
}

void osmHelp(App& app) {
    app.ports.windows.sendKeys("{F1}", false);
}

void osmMin(App& app) {
    app.form1.window.setWindowState(WindowState::Minimised);
}

void osmQuit(App& app) {
    app.ports.mouse.RemoveMouseHook();
    app.endProgram();
}

}  // namespace pv::commands
