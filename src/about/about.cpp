/*
 * Builds the About box text and shows it through a right-click menu driven by a mouse hook and a
 * timer. MouseHookProc only stores the latest mouse message and turns RTimer on. RTimer_Timer acts
 * on a tick only when that message is kRightButtonUp: it pops up a one-item menu, and choosing
 * that item opens the About box through mnuAbout_Click.
 */
#include "about/about.h"

#include <array>
#include <vector>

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
    // The ten thank-you lines follow "Special thanks to:" in array order.
    lines.insert(lines.end(), kThanks.begin(), kThanks.end());
    lines.insert(lines.end(),
                 {"", webAddress, "", "Copyright \u00A9 the catalogue's supplier. All rights reserved."});

    std::string text;
    // Lines are joined, not terminated: the text has no trailing CR LF, and each empty string
    // becomes a blank line.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += "\r\n";
        text += lines[i];
    }
    return text;
}

void MouseHookProc(MouseHookState& state, Timer& RTimer, long message) {
    // Only the latest message is kept, so several messages before one tick leave just the last.
    state.LastMouseMessage = message;
    RTimer.setEnabled(true);
}

void RTimer_Timer(const MouseHookState& state, Timer& RTimer, Dialogs& dialogs,
                  const Installation& installation) {
    // Any other message returns with the timer still on, so it checks again on later ticks.
    if (state.LastMouseMessage != kRightButtonUp) return;
    // Off before the menu: the menu is modal, and the timer must not fire again behind it.
    RTimer.setEnabled(false);
    // Only a result of 0, the sole item, opens the About box.
    if (dialogs.popupMenu({kMenuItem}) == 0) mnuAbout_Click(dialogs, installation);
}

void mnuAbout_Click(Dialogs& dialogs, const Installation& installation) {
    MessageBoxRequest request;
    request.text = aboutText(installation.VersionText, installation.WebAddress);
    // The box's title is the menu item's text.
    request.title = kMenuItem;
    request.buttons = MsgButtons::Ok;
    request.icon = MsgIcon::Information;
    dialogs.messageBox(request);
}

}  // namespace pv::about
