// Other programs: the help file through the shell, a mail window brought to the front, and a
// spreadsheet window found by its title and pasted into through keystrokes sent over X11.

#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QVBoxLayout>

#include "gui_fixture.h"

namespace pv::qt::testing {
namespace {

using OutsidePrograms = DesktopTest;

TEST_F(OutsidePrograms, F1AndTheFrameMoviesHelpWordOpenTheHelpFile) {
    start();
    const QUrl helpFile = QUrl::fromLocalFile(QStringLiteral(PV_DEMO_DIR "/partvane.hlp"));
    main()->activateWindow();
    settle();
    press(main(), Qt::Key_F1);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], helpFile);
    // The word sends F1 to the window with the focus, through the desktop.
    command(*app().form1.flashy, "osm_help");
    ASSERT_TRUE(waitFor([&] { return opened.size() == 2; }, 3000));
    EXPECT_EQ(opened[1], helpFile);
}

// Another program's window, as far as the desktop can tell: a title and a text area.
struct OutsideWindow {
    QWidget window;
    QPlainTextEdit* text = new QPlainTextEdit;
    explicit OutsideWindow(const QString& title) {
        window.setWindowTitle(title);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(text);
        window.resize(400, 300);
        window.move(250, 150);
        window.show();
        text->setFocus();
    }
};

TEST_F(OutsidePrograms, TheEnquiryMailGoesInTheAddressAndItsWindowComesToTheFront) {
    start();
    addOnePart();
    command(*app().form1.flashy, "osm_enquiry");
    command(*app().form1.EnqFlash, "osm_preemail");
    app().form1.PreExcelFlash->onFSCommand("osm_email", "");
    ASSERT_EQ(opened.size(), 1u);
    const QString address = opened[0].toString(QUrl::FullyDecoded);
    EXPECT_EQ(opened[0].scheme(), QStringLiteral("mailto"));
    EXPECT_TRUE(address.contains(QStringLiteral("subject=Enquiry from Partvane"))) << address.toStdString();
    EXPECT_TRUE(address.contains(QStringLiteral("Hex bolt"))) << address.toStdString();

    // The mail program opens its window a moment later; any letter case in the title will do.
    OutsideWindow mail(QStringLiteral("enquiry FROM partvane - Compose"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mail.window));
    ASSERT_TRUE(waitFor([&] { return !app().form1.Timer3->enabled(); }, 5000));
    EXPECT_TRUE(waitFor([&] { return QApplication::activeWindow() == &mail.window; }, 2000));
    EXPECT_FALSE(seen(widget("PreExcelBox")));
}

TEST_F(OutsidePrograms, TheRowsArePastedIntoTheSpreadsheetAndItsImportQuestionAnswered) {
    start();
    addOnePart();
    command(*app().form1.flashy, "osm_enquiry");
    command(*app().form1.EnqFlash, "osm_preexcel");
    app().form1.PreExcelFlash->onFSCommand("osm_excel", "");
    ASSERT_EQ(opened.size(), 1u);
    // A copy of the template, so that a save never reaches the installation.
    const QString copy = opened[0].toLocalFile();
    EXPECT_TRUE(copy.endsWith(QStringLiteral("/krenq.xls"))) << copy.toStdString();
    EXPECT_FALSE(copy.startsWith(QStringLiteral(PV_DEMO_DIR))) << copy.toStdString();
    QFile copied(copy), original(QStringLiteral(PV_DEMO_DIR "/resources/krenq.xls"));
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly) && original.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), original.readAll());
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(QStringLiteral("Hex bolt")));

    // The spreadsheet program shows the file; the paste raises its import question, which the
    // program confirms with Enter.
    OutsideWindow sheet(QStringLiteral("krenq.xls - Spreadsheet"));
    QDialog question;
    bool answered = false;
    QObject::connect(sheet.text, &QPlainTextEdit::textChanged, [&] {
        if (question.isVisible() || answered) return;
        question.setWindowTitle(QStringLiteral("Text Import"));
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &question);
        QObject::connect(buttons, &QDialogButtonBox::accepted, &question, &QDialog::accept);
        QObject::connect(&question, &QDialog::accepted, [&] { answered = true; });
        question.move(300, 200);
        question.show();
    });
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet.window));
    ASSERT_TRUE(waitFor([&] { return sheet.text->toPlainText().contains(QStringLiteral("Hex bolt")); }, 8000))
        << "pasted: " << sheet.text->toPlainText().toStdString();
    EXPECT_FALSE(app().form1.Timer4->enabled());
    EXPECT_TRUE(waitFor([&] { return answered; }, 8000));
}

}  // namespace
}  // namespace pv::qt::testing
