/*
 * Shows the core's message boxes and pop-up menus with Qt widgets, owned by the window the owner
 * function picks. Small mappers turn the core's icon and button kinds into Qt's and the clicked
 * standard button back into an answer; a KeyboardReturn held across each modal box puts the
 * keyboard back afterwards.
 */
#include "qt/dialogs.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include "qt/text_conv.h"

namespace pv::qt {

namespace {

QMessageBox::Icon iconOf(MsgIcon icon) {
    switch (icon) {
        case MsgIcon::Critical:
            return QMessageBox::Critical;
        case MsgIcon::Question:
            return QMessageBox::Question;
        case MsgIcon::Exclamation:
            return QMessageBox::Warning;
        case MsgIcon::Information:
            return QMessageBox::Information;
        case MsgIcon::None:
            break;
    }
    // None, and any value outside the listed kinds, shows no icon.
    return QMessageBox::NoIcon;
}

struct ButtonPair {
    QMessageBox::StandardButton first;
    QMessageBox::StandardButton second;  // NoButton when there is one
};

ButtonPair buttonsOf(MsgButtons buttons) {
    switch (buttons) {
        case MsgButtons::OkCancel:
            return {QMessageBox::Ok, QMessageBox::Cancel};
        case MsgButtons::YesNo:
            return {QMessageBox::Yes, QMessageBox::No};
        case MsgButtons::Ok:
            break;
    }
    // Ok and any unlisted kind give a single Ok button.
    return {QMessageBox::Ok, QMessageBox::NoButton};
}

MsgAnswer answerOf(QMessageBox::StandardButton button) {
    switch (button) {
        case QMessageBox::Cancel:
            return MsgAnswer::Cancel;
        case QMessageBox::Yes:
            return MsgAnswer::Yes;
        case QMessageBox::No:
            return MsgAnswer::No;
        default:
            // Ok, and NoButton when nothing maps, both answer Ok.
            return MsgAnswer::Ok;
    }
}

// Gives the keyboard back to the window and control that had it when a box closes: left alone,
// the toolkit hands it to whichever window it picks.
class KeyboardReturn {
  public:
    // Captured on construction, before the box opens and takes the focus.
    KeyboardReturn() : window_(QApplication::activeWindow()), focus_(QApplication::focusWidget()) {}
    ~KeyboardReturn() {
        // QPointer makes a window or control deleted meanwhile read as null, so it is skipped; a
        // hidden window is left alone.
        if (!window_ || !window_->isVisible()) return;
        window_->activateWindow();
        if (focus_ && focus_->isVisible() && focus_->window() == window_)
            focus_->setFocus(Qt::ActiveWindowFocusReason);
    }
    KeyboardReturn(const KeyboardReturn&) = delete;
    KeyboardReturn& operator=(const KeyboardReturn&) = delete;

  private:
    QPointer<QWidget> window_;
    QPointer<QWidget> focus_;
};

}  // namespace

MsgAnswer QtDialogs::messageBox(const MessageBoxRequest& request) {
    QString text = toQ(request.text);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QMessageBox box(iconOf(request.icon), toQ(request.title), text, QMessageBox::NoButton, owner_());
    box.setTextFormat(Qt::PlainText);
    const ButtonPair pair = buttonsOf(request.buttons);
    QPushButton* first = box.addButton(pair.first);
    QPushButton* second = pair.second != QMessageBox::NoButton ? box.addButton(pair.second) : nullptr;
    // defaultButton 2 picks the second button only when there is one; e.g. 2 with Ok alone still
    // defaults to Ok.
    QPushButton* chosenDefault = request.defaultButton == 2 && second ? second : first;
    box.setDefaultButton(chosenDefault);
    // Closing the box answers Cancel where there is one, else the default button.
    box.setEscapeButton(pair.second == QMessageBox::Cancel ? second : chosenDefault);
    // Declared after the box, it is destroyed before it, once exec has returned and the answer is
    // computed.
    const KeyboardReturn keyboardReturn;
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    // No clicked button answers as the escape button would.
    if (!clicked) return answerOf(box.standardButton(box.escapeButton()));
    return answerOf(box.standardButton(clicked));
}

int QtDialogs::popupMenu(const std::vector<std::string>& items) {
    QMenu menu(owner_());
    menu.setObjectName(QStringLiteral("PopupMenu"));
    std::vector<QAction*> actions;
    for (const std::string& item : items) actions.push_back(menu.addAction(toQ(item)));
    // exec blocks until an item is chosen or the menu is dismissed, which gives nullptr.
    QAction* chosen = menu.exec(QCursor::pos());
    for (std::size_t i = 0; i < actions.size(); ++i) {
        if (actions[i] == chosen) return static_cast<int>(i);
    }
    // -1 when the menu was dismissed; otherwise the index of the chosen item in items.
    return -1;
}

}  // namespace pv::qt
