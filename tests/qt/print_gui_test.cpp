// The printed enquiry and feedback form, with the real movies in the movie layer: the program
// hands the values over, the print movie asks to print, and the form goes to the PDF that the
// print-pdf option names. pdftotext (poppler-utils) reads the values back; pdftoppm shows the movie's
// picture is on the page.

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <memory>
#include <string>
#include <vector>

#include "mainwindow/app.h"
#include "platform/user_settings.h"
#include "qt/movie/form_printer.h"
#include "qt/movie/movie_layer.h"
#include "qt/program.h"

namespace pv::qt::testing {
namespace {

// Each test starts a full desktop program with the demo data and waits until its movie page is
// ready; the tests then print through a real movie and read the PDF back.
class PrintedForms : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        // Without pdftotext, no printed value could be checked, so the test stops here.
        ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            << "pdftotext not found: install poppler-utils";
        pdf_ = dir_.filePath(QStringLiteral("printed.pdf"));
        DesktopOptions options;
        options.printPdf = pdf_.toStdString();
        options.lockFile = dir_.filePath(QStringLiteral("partvane.lock")).toStdString();
        // The opener always reports success without opening anything, so no outside program
        // starts.
        options.opener = [](const QUrl&) { return true; };
        program_ = std::make_unique<DesktopProgram>(options);
        const StartResult result = program_->start(PV_DEMO_DIR);
        ASSERT_EQ(result.status, StartStatus::Shown) << (result.error ? result.error->message() : "");
        ASSERT_TRUE(QTest::qWaitForWindowExposed(program_->mainWindow()));
        movie::MovieLayer* layer = program_->platform().movieLayer();
        ASSERT_NE(layer, nullptr);
        // Page start can be slow; on a timeout, the layer's page error explains why.
        ASSERT_TRUE(waitFor([layer] { return layer->pageReady(); }, 30000))
            << layer->pageError().toStdString();
    }

    void TearDown() override {
        program_.reset();
        // Lets events queued by the program's teardown run before the next test.
        QTest::qWait(50);
    }

    // Polls every 50 ms and returns false only once more than ms have passed with the condition
    // still false; for 60000 ms, that is about 1200 checks.
    static bool waitFor(const std::function<bool()>& condition, int ms) {
        QElapsedTimer clock;
        clock.start();
        while (!condition()) {
            if (clock.elapsed() > ms) return false;
            QTest::qWait(50);
        }
        return true;
    }

    App& app() { return program_->app(); }

    void setUser() {
        AppState& s = app().state;
        s.UserCompany = "Brightfold Engineering";
        s.UserName = "Ada Quill";
        s.UserFax = "01632 960777";
        s.UserTel = "01632 960555";
        s.UserEmail = "ada@brightfold.example";
        s.UserAddress1 = "7 Copper Lane";
        s.UserAddress2 = "Milltown";
        s.UserPostCode = "MT4 9QX";
        s.UserCountry = "Eastland";
        s.UserRef = "PO-31337";
    }

    // The movie's command reaches the program, and the form comes out as a complete PDF.
    QString printThrough(MoviePlayer& player) {
        // Deletes any earlier output, so an old PDF can never pass for this print.
        QFile::remove(pdf_);
        player.onFSCommand("osm_print", "");
        const bool printed = waitFor(
            [this] {
                QFile file(pdf_);
                // The PDF counts as complete only when its last 8 bytes hold the %%EOF trailer,
                // since a file still being written may be partial.
                if (!file.open(QIODevice::ReadOnly) || file.size() < 8) return false;
                file.seek(file.size() - 8);
                return file.readAll().contains("%%EOF");
            },
            60000);
        if (!printed) {
            ADD_FAILURE()
                << "no printed form in " << pdf_.toStdString() << "; warnings: "
                << program_->platform().movieLayer()->warnings().join(QStringLiteral("; ")).toStdString();
            return {};
        }
        QProcess pdftotext;
        // The "-" argument makes pdftotext write to standard output instead of a file.
        pdftotext.start(QStringLiteral("pdftotext"), {pdf_, QStringLiteral("-")});
        EXPECT_TRUE(pdftotext.waitForFinished(30000));
        // Lines wrapped in the form are one text here.
        return QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
    }

    // The movie drew the page: its dark title bar is in the printed picture.
    void expectPicture() {
        QProcess render;
        const QString prefix = dir_.filePath(QStringLiteral("page"));
        // At 30 dpi the page is small and quick to scan; -singlefile makes the output prefix plus
        // ".png".
        render.start(QStringLiteral("pdftoppm"),
                     {QStringLiteral("-r"), QStringLiteral("30"), QStringLiteral("-png"),
                      QStringLiteral("-singlefile"), pdf_, prefix});
        ASSERT_TRUE(render.waitForFinished(30000));
        const QImage page(prefix + QStringLiteral(".png"));
        ASSERT_FALSE(page.isNull());
        int dark = 0;
        // Only the top eighth of the page is scanned, where the title bar lies.
        for (int y = 0; y < page.height() / 8; ++y) {
            for (int x = 0; x < page.width(); ++x) {
                const QColor c = page.pixelColor(x, y);
                // A pixel counts as dark when each channel is within 24 of #1f3a5f.
                if (std::abs(c.red() - 0x1f) < 24 && std::abs(c.green() - 0x3a) < 24 &&
                    std::abs(c.blue() - 0x5f) < 24)
                    ++dark;
            }
        }
        // More than two full rows' worth of dark pixels is needed, so scattered pixels do not
        // pass.
        EXPECT_GT(dark, page.width() * 2) << "the title bar is not on the printed page";
    }

    // Returns the twelve header values: the user fields, the version text and today's date in the
    // form's format.
    std::vector<std::string> headerValues() {
        const AppState& s = app().state;
        Environment& environment = app().ports.environment;
        return {s.UserCompany,  s.UserName,
                s.UserFax,      s.UserTel,
                s.UserEmail,    s.UserAddress1,
                s.UserAddress2, s.UserPostCode,
                s.UserCountry,  s.UserRef,
                s.VersionText,  formatDate(environment.today(), "d MMM yyyy", environment.userSettings())};
    }

    static void expectAll(const QString& text, const std::vector<std::string>& values) {
        for (const std::string& value : values) {
            EXPECT_TRUE(text.contains(QString::fromStdString(value)))
                << "missing \"" << value << "\" in the printed form:\n"
                << text.toStdString();
        }
    }

    QTemporaryDir dir_;
    QString pdf_;
    std::unique_ptr<DesktopProgram> program_;
};

TEST_F(PrintedForms, EnquiryShowsEveryValueHandedOver) {
    setUser();
    AppState& s = app().state;
    // Qty, size, description, material, finish, product reference.
    s.EnqItems[1] = {"", "250", "M10 x 40", "Hex head bolt", "Steel 8.8", "Zinc plated", "KR-1042"};
    s.EnqItems[2] = {"", "75", "M6", "Nyloc nut", "A4 stainless", "Plain finish", "None"};
    // Only rows 1 and 2 count, which should print as "Items 2".
    s.EnqCount = 2;
    const QString text = printThrough(*app().form1.EnqFlash);
    ASSERT_FALSE(text.isEmpty());

    std::vector<std::string> values = headerValues();
    for (int row : {1, 2}) {
        // Column 4, the material, is left out because it is not handed over.
        for (int column : {1, 2, 3, 5, 6})
            values.push_back(s.EnqItems[static_cast<std::size_t>(row)][column]);
    }
    expectAll(text, values);
    // The number of rows, and the form's own headings.
    EXPECT_TRUE(text.contains(QStringLiteral("Items 2"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Product ref"))) << text.toStdString();
    // The material is not handed over.
    EXPECT_FALSE(text.contains(QStringLiteral("Steel 8.8"))) << text.toStdString();
    expectPicture();
}

TEST_F(PrintedForms, FeedbackShowsViewsProductsAndCopies) {
    setUser();
    Form1& f = app().form1;
    // The CRLF splits the view into two lines, so each sentence is checked on its own.
    f.txtFeed1.setText("The tables are clear.\r\nMore thread sizes, please.");
    f.txtFeed2.setText("Rivet nuts");
    f.txtQty.setText("3");
    const QString text = printThrough(*f.feedFlash);
    ASSERT_FALSE(text.isEmpty());

    std::vector<std::string> values = headerValues();
    // The quantity 3 is checked inside the full copies sentence.
    for (const char* value :
         {"The tables are clear.", "More thread sizes, please.", "Rivet nuts",
          "Please send 3 copy/copies of the printed version of this guide when it is ready.",
          "NB: these cost 15 Euros per copy."})
        values.emplace_back(value);
    expectAll(text, values);
}

}  // namespace
}  // namespace pv::qt::testing
