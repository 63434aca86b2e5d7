#include "about/about.h"

#include <array>
#include <vector>

#include "mainwindow/app.h"

namespace pv::about {

namespace {

constexpr const char* kMenuItem = "About this guide";

constexpr std::array<const char*, 10> kThanks = {
    "The catalogue's product engineers, for the data behind every sheet",
    "The sales office, for the questions customers really ask",
    "The design studio, for the screens and the movies",
    "The print room, for the enquiry and feedback forms",
    "The test panel of customers, for their patience with early versions",
    "The warehouse team, for checking every part number",
    "The standards library, for the reference tables",
    "The translators, for the units and conversions",
    "The support desk, for the help pages",
    "Everyone who sent feedback from the guide itself",
};

}  // namespace

std::string aboutText(const std::string& versionText, const std::string& webAddress) {
    std::vector<std::string> lines = {"Partvane.",
                                      "Version " + versionText,
                                      "",
                                      "Produced by:",
                                      "The Partvane team, for the catalogue's supplier",
                                      "",
                                      "Special thanks to:"};
    lines.insert(lines.end(), kThanks.begin(), kThanks.end());
    lines.insert(lines.end(),
                 {"", webAddress, "", "Copyright \u00A9 the catalogue's supplier. All rights reserved."});

    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += "\r\n";
        text += lines[i];
    }
    return text;
}

void wireAbout(App& app) {
    app.form1.RTimer_Timer = [&app] { RTimer_Timer(app); };
}

void MouseHookProc(App& app, long message) {
    app.state.LastMouseMessage = message;
    app.form1.RTimer->setEnabled(true);
}

void RTimer_Timer(App& app) {
    if (app.state.LastMouseMessage != kRightButtonUp) return;
    // Off before the menu: the menu is modal, and the timer must not fire again behind it.
    app.form1.RTimer->setEnabled(false);
    if (app.ports.dialogs.popupMenu({kMenuItem}) == 0) mnuAbout_Click(app);
}

void mnuAbout_Click(App& app) {
    MessageBoxRequest request;
    request.text = aboutText(app.state.VersionText, app.state.WebAddress);
    request.title = kMenuItem;
    request.buttons = MsgButtons::Ok;
    request.icon = MsgIcon::Information;
    app.ports.dialogs.messageBox(request);
}

}  // namespace pv::about
