#pragma once

// The desktop program started on the demo installation with stand-in players, its widgets found
// by name, and the modal boxes and menus it opens answered from a timer.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLockFile>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "mainwindow/app.h"
#include "qt/program.h"
#include "qt/screen_audit.h"

namespace pv::qt::testing {

struct SeenBox {
    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;  // in order, as their texts
    QString defaultButton;
};

class DesktopTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(runtime_.isValid());
        options_.lockFile = lockFile().toStdString();
        options_.placeholderPlayers = true;
        options_.opener = [this](const QUrl& url) {
            opened.push_back(url);
            return true;
        };
        program = std::make_unique<DesktopProgram>(options_);
    }

    void TearDown() override {
        program.reset();
        QApplication::processEvents();
    }

    // The program again, opening through the desktop's own opener (xdg-open and its handlers)
    // instead of the recording stand-in.
    void useDesktopOpener() {
        DesktopOptions real;
        real.lockFile = lockFile().toStdString();
        real.placeholderPlayers = true;
        program.reset();
        program = std::make_unique<DesktopProgram>(real);
    }

    QString lockFile() const { return runtime_.filePath(QStringLiteral("partvane.lock")); }

    // Starts on the demo installation and waits until the main window is on screen.
    void start() {
        const StartResult result = program->start(PV_DEMO_DIR);
        ASSERT_EQ(result.status, StartStatus::Shown) << (result.error ? result.error->message() : "");
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main()));
        settle();
    }

    // Every step ends here: the events run, and the screen must agree with the program.
    void settle(int ms = 50) {
        QTest::qWait(ms);
        audit();
    }
    void audit() {
        if (!program) return;
        for (const std::string& finding : auditScreen(*program)) ADD_FAILURE() << "on screen: " << finding;
    }
    // Lets events run until the condition holds or the time is up; whether it holds.
    static bool waitFor(const std::function<bool()>& condition, int ms = 5000) {
        QElapsedTimer clock;
        clock.start();
        while (!condition()) {
            if (clock.elapsed() > ms) return false;
            QTest::qWait(20);
        }
        return true;
    }

    // One part on the enquiry, typed into the add-part form.
    void addOnePart() {
        command(*app().form1.flashy, "osm_addpart");
        for (auto [name, text] : {std::pair{"PartDescBox", "Hex bolt"},
                                  {"PartMatlBox", "Steel"},
                                  {"PartFinishBox", "Zinc"},
                                  {"PartSizeBox", "M8"},
                                  {"PartQtyBox", "100"}}) {
            QWidget* box = widget(name);
            QTest::mouseClick(box, Qt::LeftButton);
            static_cast<QLineEdit*>(box)->selectAll();
            QTest::keyClicks(box, QString::fromLatin1(text));
        }
        command(*app().form1.AddFlash, "osm_addpart");
        ASSERT_EQ(app().state.EnqCount, 1);
    }

    App& app() { return program->app(); }
    QWidget* main() const { return program->mainWindow(); }
    QWidget* techAss() const { return program->techAssWindow(); }
    QWidget* widget(const char* name) const {
        QWidget* found = main()->findChild<QWidget*>(QString::fromLatin1(name));
        if (!found) found = techAss()->findChild<QWidget*>(QString::fromLatin1(name));
        return found;
    }

    // A movie of the main window sends a command.
    void command(MoviePlayer& player, const std::string& word, const std::string& args = "") {
        ASSERT_TRUE(player.onFSCommand) << player.name();
        player.onFSCommand(word, args);
        settle();
    }

    // Keys typed on the keyboard go to the widget with the focus (the window when none has it).
    static void type(QWidget* window, const QString& text) {
        for (QChar c : text) QTest::keyClick(focusIn(window), c.toLatin1());
    }
    static void press(QWidget* window, Qt::Key key) { QTest::keyClick(focusIn(window), key); }
    static QWidget* focusIn(QWidget* window) {
        QWidget* focus = window->focusWidget();
        return focus && focus->isVisible() ? focus : window;
    }

    // Runs action, answering the first message box it opens with the button whose text is given
    // (the default button when empty); what the box showed, or nothing when none opened.
    std::optional<SeenBox> answeringBox(const std::function<void()>& action, const QString& press = {}) {
        std::optional<SeenBox> seen;
        QTimer poll;
        QElapsedTimer clock;
        clock.start();
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) {
                if (clock.elapsed() > 5000) poll.stop();
                return;
            }
            poll.stop();
            SeenBox s{box->text(), box->windowTitle(), box->icon(), {}, {}};
            for (QAbstractButton* button : box->buttons())
                s.buttons << button->text().remove(QLatin1Char('&'));
            if (box->defaultButton()) s.defaultButton = box->defaultButton()->text().remove(QLatin1Char('&'));
            seen = s;
            QAbstractButton* chosen = box->defaultButton();
            for (QAbstractButton* button : box->buttons()) {
                if (!press.isEmpty() && button->text().remove(QLatin1Char('&')) == press) chosen = button;
            }
            if (chosen) chosen->click();
        });
        poll.start(20);
        action();
        poll.stop();
        return seen;
    }

    // Runs action, choosing the item with the given text from the first pop-up menu it opens;
    // the menu's items, or nothing when none opened.
    std::optional<QStringList> choosingFromMenu(const std::function<void()>& action, const QString& item) {
        std::optional<QStringList> items;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) return;
            poll.stop();
            QStringList texts;
            QAction* wanted = nullptr;
            for (QAction* entry : menu->actions()) {
                texts << entry->text();
                if (entry->text() == item) wanted = entry;
            }
            items = texts;
            if (wanted) {
                menu->setActiveAction(wanted);
                QTest::keyClick(menu, Qt::Key_Return);
            } else {
                menu->close();
            }
        });
        poll.start(20);
        action();
        poll.stop();
        return items;
    }

    // Whether the user can see the widget: shown, and not masked away by itself or a container.
    static bool seen(const QWidget* w) {
        if (!w || !w->isVisible()) return false;
        QRect area = w->rect();
        for (const QWidget* at = w; at && !at->isWindow(); at = at->parentWidget()) {
            if (!at->mask().isEmpty() && !at->mask().intersects(area)) return false;
            area.translate(at->pos());
        }
        return true;
    }

    std::unique_ptr<DesktopProgram> program;
    std::vector<QUrl> opened;

  private:
    QTemporaryDir runtime_;
    DesktopOptions options_;
};

}  // namespace pv::qt::testing
