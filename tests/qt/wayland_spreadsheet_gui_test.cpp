// The enquiry's rows handed to the user's real spreadsheet program, where a script has set one up
// for .xls files (PV_SPREADSHEET_HANDOVER) on a desktop that lets the program find its window and
// type into it: the rows arrive in the sheet, read back from the file the program saved.

#include <signal.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "gui_fixture.h"
#include "processes.h"

namespace pv::qt::testing {
namespace {

class WaylandSpreadsheet : public DesktopTest {
  protected:
    void SetUp() override {
        if (!std::getenv("PV_SPREADSHEET_HANDOVER")) GTEST_SKIP() << "no spreadsheet program set up";
        DesktopTest::SetUp();
        useDesktopOpener();
        if (!windows().seesOtherWindows() || !windows().keysReachOtherWindows())
            GTEST_SKIP() << "this desktop lets no program type into another";
        ASSERT_TRUE(work_.isValid());
        std::filesystem::copy(PV_DEMO_DIR, installation(), std::filesystem::copy_options::recursive);
        before_ = processesNamed("soffice.bin");
    }
    void TearDown() override {
        for (int pid : processesNamed("soffice.bin")) {
            if (!before_.count(pid)) kill(pid, SIGKILL);
        }
        DesktopTest::TearDown();
    }

    OtherWindows& windows() { return program->platform().ports().windows; }
    std::string installation() const { return work_.filePath(QStringLiteral("installation")).toStdString(); }

    // Brings the first window whose title holds the text to the front and types into it.
    bool typeInto(const QString& titleText, const std::string& keys) {
        for (const pv::OutsideWindow& window : windows().topLevelWindows()) {
            if (QString::fromStdString(window.title).contains(titleText, Qt::CaseInsensitive)) {
                windows().ForceForegroundWindow(window.handle);
                windows().sendKeys(keys, true);
                return true;
            }
        }
        return false;
    }

    // The first sheet's cells as CSV, read by a headless copy of the program with a profile of its own.
    QString cellsOf(const QString& file) {
        QProcess reader;
        reader.start(
            QStringLiteral("soffice"),
            {QStringLiteral("-env:UserInstallation=file://") + work_.filePath(QStringLiteral("reader")),
             QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--convert-to"),
             QStringLiteral("csv"), QStringLiteral("--outdir"), work_.filePath(QStringLiteral("csv")), file});
        if (!reader.waitForFinished(120000)) return {};
        QFile csv(work_.filePath(QStringLiteral("csv/") + QFileInfo(file).completeBaseName() +
                                 QStringLiteral(".csv")));
        return csv.open(QIODevice::ReadOnly) ? QString::fromUtf8(csv.readAll()) : QString();
    }

    std::string titles() {
        std::string all;
        for (const pv::OutsideWindow& window : windows().topLevelWindows())
            all += "\"" + window.title + "\" ";
        return all;
    }

    QTemporaryDir work_;
    std::set<int> before_;
};

TEST_F(WaylandSpreadsheet, TheRowsArePastedIntoTheSheet) {
    ASSERT_EQ(program->start(installation()).status, StartStatus::Shown);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main()));
    addOnePart();
    // A Wayland client may set the clipboard only in answer to real input, as a user's click on
    // the spreadsheet button is: a key from the desktop's keyboard stands in for it.
    ASSERT_TRUE(typeInto(QString::fromStdString(app().form1.window.caption()), "{F13}"));
    Form1& form = app().form1;
    command(*form.flashy, "osm_enquiry");
    command(*form.EnqFlash, "osm_preexcel");
    form.PreExcelFlash->onFSCommand("osm_excel", "");
    const QString sheet = QString::fromStdString(app().state.ShellTarget);
    const QDateTime written = QFileInfo(sheet).lastModified();
    ASSERT_TRUE(waitFor([&] { return !form.Timer4->enabled(); }, 30000)) << "still waiting for the sheet";
    ASSERT_NE(form.PreExcelFlash->CurrentFrame(), 16) << "the failure frame";
    // The paste of a table raises the spreadsheet's import question, which the program answers.
    waitFor([&] { return !form.FollowUpWatch->enabled(); }, 8000);
    settle(1000);

    // Saved in its own format: Ctrl+S, then Enter for the default "keep the format" answer.
    ASSERT_TRUE(typeInto(QStringLiteral("krenq.xls"), "^s"));
    ASSERT_TRUE(waitFor(
        [&] {
            if (!typeInto(QStringLiteral("Keep current format"), "{ENTER}"))
                typeInto(QStringLiteral("Confirm File Format"), "{ENTER}");
            return QFileInfo(sheet).lastModified() != written;
        },
        20000))
        << "the sheet was not saved; windows: " << titles();
    settle(1000);
    const QString cells = cellsOf(sheet);
    EXPECT_TRUE(cells.contains(QStringLiteral("Hex bolt")) && cells.contains(QStringLiteral("M8")))
        << cells.toStdString();
}

}  // namespace
}  // namespace pv::qt::testing
