// The movie layer with real movies in its web page: commands from a movie reach the program,
// the program's calls reach the movie. The movies are made by the movie compiler for each run.

#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWidget>
#include <QtTest>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/control.h"
#include "qt/movie/movie_layer.h"

namespace {

using pv::Control;
using pv::ControlKind;
using pv::ControlProperty;
using pv::MoviePlayer;
using pv::movie::MovieLayer;

// A movie that stops on frame 1 after saying so, and answers on frame 3 with what the program
// set in it.
const char* const kProbe = R"(
stage 200 100
background #ffffee
rate 20
%VERSION%
sprite marker
frame
rect 0 0 20 20 #cc0000
end
frame start
field 10 10 180 20 shown border text "initial"
place marker 150 50 as backbut
do fscommand osm_test 42; stop
frame
do fscommand at_frame 2; stop
frame report
do fscommand answer $answer; fscommand visible $backbut._visible; fscommand inner $backbut.inner; fscommand shown $shown; stop
)";

// Relays the model's changes to the layer, as the front end's observer does.
class Relay final : public pv::ControlObserver {
  public:
    explicit Relay(MovieLayer& layer) : layer_(layer) {}
    void controlChanged(const Control& control, ControlProperty) override { layer_.panelChanged(control); }
    void focusChanged(const std::string&) override {}

  private:
    MovieLayer& layer_;
};

using Command = std::pair<std::string, std::string>;

}  // namespace

class MovieLayerGuiTest : public QObject {
    Q_OBJECT

  private:
    QTemporaryDir dir_;
    std::unique_ptr<QWidget> window_;
    std::unique_ptr<MovieLayer> layer_;
    std::unique_ptr<Relay> relay_;
    std::unique_ptr<pv::FocusScope> focus_;
    std::unique_ptr<pv::Window> model_;
    Control* mainPanel_ = nullptr;
    Control* box_ = nullptr;
    Control* inner_ = nullptr;
    std::vector<std::unique_ptr<MoviePlayer>> players_;
    std::vector<Command> commands_;

    QString compile(const QString& name, const QString& version, bool compressed) {
        QString text = QString::fromLatin1(kProbe);
        text.replace(QStringLiteral("%VERSION%"),
                     version.isEmpty() ? QString() : QStringLiteral("version ") + version);
        const QString source = dir_.filePath(name + QStringLiteral(".txt"));
        QFile file(source);
        if (!file.open(QIODevice::WriteOnly)) return {};
        file.write(text.toUtf8());
        file.close();
        const QString out = dir_.filePath(name);
        QStringList args{QStringLiteral(PV_SWFMAKE), source, QStringLiteral("-o"), out};
        if (compressed) args << QStringLiteral("--compress");
        QProcess process;
        process.start(QStringLiteral(PV_PYTHON), args);
        if (!process.waitForFinished(30000) || process.exitCode() != 0) {
            qWarning() << process.readAllStandardError();
            return {};
        }
        return out;
    }

    MoviePlayer& addPlayer(const std::string& name, Control& panel) {
        players_.push_back(layer_->createPlayer(name, panel));
        MoviePlayer& player = *players_.back();
        player.onFSCommand = [this](const std::string& command, const std::string& args) {
            commands_.emplace_back(command, args);
        };
        return player;
    }

    bool received(const std::string& command, const std::string& args) const {
        for (const Command& c : commands_) {
            if (c.first == command && c.second == args) return true;
        }
        return false;
    }

    QString log() const {
        QStringList lines;
        for (const Command& c : commands_) lines << QString::fromStdString(c.first + " " + c.second);
        return lines.join(QStringLiteral("; "));
    }

    QVariant evaluate(const QString& script) {
        QVariant result;
        bool done = false;
        layer_->view()->page()->runJavaScript(script, [&](const QVariant& v) {
            result = v;
            done = true;
        });
        if (!QTest::qWaitFor([&] { return done; }, 5000)) return QStringLiteral("(no answer)");
        return result;
    }

  private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        window_ = std::make_unique<QWidget>();
        window_->resize(800, 600);
        layer_ = std::make_unique<MovieLayer>(window_.get(), pv::qt::TwipScale(96));
        layer_->view()->setGeometry(0, 0, 800, 600);
        relay_ = std::make_unique<Relay>(*layer_);
        focus_ = std::make_unique<pv::FocusScope>();
        focus_->setObserver(relay_.get());
        model_ = std::make_unique<pv::Window>(*focus_, "Form1");
        mainPanel_ = &model_->add(nullptr, "MainFlashCont", ControlKind::Panel);
        mainPanel_->move(0, 0, 6000, 3000);
        box_ = &model_->add(nullptr, "Box", ControlKind::Panel);
        box_->move(1500, 3000, 6000, 3000);
        inner_ = &model_->add(box_, "Inner", ControlKind::Panel);
        inner_->move(150, 150, 4500, 2250);
        box_->setVisible(false);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        QTRY_VERIFY_WITH_TIMEOUT(layer_->pageReady(), 20000);
        QCOMPARE(layer_->pageError(), QString());
    }

    void init() { commands_.clear(); }

    void commandsAndCallsRoundTrip() {
        const QString path = compile(QStringLiteral("probe.swf"), {}, false);
        QVERIFY(!path.isEmpty());
        MoviePlayer& player = addPlayer("MainFlash", *mainPanel_);
        player.setWidth(3000);
        player.setHeight(1500);
        player.setMovie(path.toStdString());
        player.setPlaying(true);
        player.Play();
        QCOMPARE(player.movie(), path.toStdString());

        // A frame action's fscommand reaches the program.
        QTRY_VERIFY_WITH_TIMEOUT(received("osm_test", "42"), 20000);
        QCOMPARE(player.CurrentFrame(), 0L);
        // Playing as the movie is set does not undo its first frame's stop.
        QTest::qWait(300);
        QVERIFY(!received("at_frame", "2"));
        QCOMPARE(player.CurrentFrame(), 0L);

        // Play runs on from the stop.
        player.Play();
        QTRY_VERIFY_WITH_TIMEOUT(received("at_frame", "2"), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(player.CurrentFrame(), 1L, 5000);

        // Variables, by plain name and by path, and a clip's visibility, then a jump whose frame
        // tells what it finds.
        player.SetVariable("answer", "hello world");
        player.SetVariable("/backbut:inner", "deep");
        player.SetVariable("shown", "text in a field");
        player.TSetProperty("backbut", 7, "0");
        player.GotoFrame(2);
        QCOMPARE(player.CurrentFrame(), 2L);
        QTRY_VERIFY_WITH_TIMEOUT(received("answer", "hello world"), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(received("visible", "false"), 2000);
        QTRY_VERIFY_WITH_TIMEOUT(received("inner", "deep"), 2000);
        QCOMPARE(player.CurrentFrame(), 2L);

        // Going to the frame already shown runs nothing, so step off it first.
        commands_.clear();
        player.TSetProperty("backbut", 7, "1");
        player.GotoFrame(1);
        player.GotoFrame(2);
        QTRY_VERIFY_WITH_TIMEOUT(received("visible", "true"), 5000);

        // Back to frame 0 and on again: the methods are not offered twice and still work.
        commands_.clear();
        player.GotoFrame(0);
        QTRY_VERIFY_WITH_TIMEOUT(received("osm_test", "42"), 5000);
        player.SetVariable("answer", "again");
        player.GotoFrame(2);
        QTRY_VERIFY_WITH_TIMEOUT(received("answer", "again"), 5000);
        QVERIFY(layer_->warnings().isEmpty());

        // Placed in its panel in pixels: 3000 x 1500 twips at 15 twips a pixel.
        QCOMPARE(
            evaluate(QStringLiteral("(() => { const s = document.querySelector('[data-player=\"MainFlash\"]')"
                                    ".style; return [s.left, s.top, s.width, s.height].join(' '); })()")),
            QVariant(QStringLiteral("0px 0px 200px 100px")));
    }

    void everyFileFormLoads_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("compressed");
        QTest::newRow("compressed swf") << QStringLiteral("probe-c.swf") << QString() << true;
        QTest::newRow("krf") << QStringLiteral("probe.krf") << QString() << true;
        QTest::newRow("plain krf") << QStringLiteral("plain.krf") << QString() << false;
        QTest::newRow("SWF 6") << QStringLiteral("probe6.swf") << QStringLiteral("6") << false;
    }

    void everyFileFormLoads() {
        QFETCH(QString, name);
        QFETCH(QString, version);
        QFETCH(bool, compressed);
        const QString path = compile(name, version, compressed);
        QVERIFY(!path.isEmpty());
        MoviePlayer& player = addPlayer(("Form_" + name).toStdString(), *mainPanel_);
        player.setWidth(3000);
        player.setHeight(1500);
        player.setMovie(path.toStdString());
        // Calls made before the movie is ready wait for it, and for its first frame to be complete:
        // a field's own initial text does not overwrite the value the program gave its variable.
        player.SetVariable("answer", name.toStdString());
        player.SetVariable("shown", "from the program");
        player.GotoFrame(2);
        QTRY_VERIFY_WITH_TIMEOUT(received("osm_test", "42"), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(received("answer", name.toStdString()), 10000);
        QTRY_VERIFY2_WITH_TIMEOUT(received("shown", "from the program"), qPrintable(log()), 2000);
        QCOMPARE(player.CurrentFrame(), 2L);
        player.setMovie("");  // shows nothing: the instance goes
        const QString selector =
            QStringLiteral("document.querySelectorAll('[data-player=\"Form_%1\"]').length").arg(name);
        QTRY_COMPARE_WITH_TIMEOUT(evaluate(selector).toInt(), 0, 5000);
    }

    void aHiddenPanelsPlayerStartsWhenShown() {
        const QString path = compile(QStringLiteral("hidden.swf"), {}, true);
        QVERIFY(!path.isEmpty());
        MoviePlayer& player = addPlayer("PBox(1)", *inner_);
        player.setLeft(150);
        player.setTop(150);
        player.setWidth(3000);
        player.setHeight(1500);
        player.setMovie(path.toStdString());
        player.SetVariable("answer", "set first");
        player.SetVariable("answer", "kept while hidden");
        player.GotoFrame(2);
        QCOMPARE(player.CurrentFrame(), 2L);
        QTest::qWait(300);
        QCOMPARE(
            evaluate(QStringLiteral("document.querySelectorAll('[data-player=\"PBox(1)\"]').length")).toInt(),
            0);
        QVERIFY(commands_.empty());

        box_->setVisible(true);
        QTRY_VERIFY_WITH_TIMEOUT(received("answer", "kept while hidden"), 20000);
        QCOMPARE(player.CurrentFrame(), 2L);
        // Box at (1500, 3000), Inner at (150, 150) in it, the player at (150, 150) in Inner.
        QCOMPARE(
            evaluate(QStringLiteral("(() => { const s = document.querySelector('[data-player=\"PBox(1)\"]')"
                                    ".style; return [s.left, s.top, s.width, s.height].join(' '); })()")),
            QVariant(QStringLiteral("120px 220px 200px 100px")));

        // Stacking follows the panels' z-order; hiding the panel hides and pauses the player.
        const QString z =
            QStringLiteral("Number(document.querySelector('[data-player=\"%1\"]').style.zIndex)");
        mainPanel_->bringToFront();
        QTRY_VERIFY_WITH_TIMEOUT(evaluate(z.arg(QStringLiteral("MainFlash"))).toInt() >
                                     evaluate(z.arg(QStringLiteral("PBox(1)"))).toInt(),
                                 5000);
        box_->bringToFront();
        QTRY_VERIFY_WITH_TIMEOUT(evaluate(z.arg(QStringLiteral("MainFlash"))).toInt() <
                                     evaluate(z.arg(QStringLiteral("PBox(1)"))).toInt(),
                                 5000);
        box_->setVisible(false);
        const QString state = QStringLiteral(
            "(() => { const e = document.querySelector('[data-player=\"PBox(1)\"]');"
            " return getComputedStyle(e).visibility + ' ' + e.ruffle().isPlaying; })()");
        QTRY_COMPARE_WITH_TIMEOUT(evaluate(state).toString(), QStringLiteral("hidden false"), 5000);
        box_->setVisible(true);
        QTRY_COMPARE_WITH_TIMEOUT(evaluate(state).toString(), QStringLiteral("visible true"), 5000);
    }

    void aMissingFileShowsNothing() {
        MoviePlayer& player = addPlayer("Missing", *mainPanel_);
        player.setMovie(dir_.filePath(QStringLiteral("nowhere.swf")).toStdString());
        player.GotoFrame(3);
        QTRY_VERIFY_WITH_TIMEOUT(
            layer_->warnings().join('\n').contains(QStringLiteral("nowhere.swf: movie file not found")),
            5000);
        QCOMPARE(
            evaluate(QStringLiteral("document.querySelectorAll('[data-player=\"Missing\"]').length")).toInt(),
            0);
    }

    void focusFromThePageReachesThePlayer() {
        QVERIFY2(players_.size() >= 2, "runs after the tests that make MainFlash and PBox(1)");
        MoviePlayer* main = players_.front().get();
        int got = 0;
        int lost = 0;
        main->onGotFocus = [&] { ++got; };
        main->onLostFocus = [&] { ++lost; };
        window_->activateWindow();
        main->setFocus();
        QTRY_COMPARE_WITH_TIMEOUT(got, 1, 5000);
        // Another element of the page takes the focus.
        evaluate(QStringLiteral("document.querySelector('[data-player=\"PBox(1)\"]').focus()"));
        QTRY_COMPARE_WITH_TIMEOUT(lost, 1, 5000);
        // A native control of the window takes it from the page.
        main->setFocus();
        QTRY_COMPARE_WITH_TIMEOUT(got, 2, 5000);
        auto* edit = new QLineEdit(window_.get());
        edit->show();
        edit->setFocus();
        QTRY_COMPARE_WITH_TIMEOUT(lost, 2, 5000);
        delete edit;
    }

    void cleanupTestCase() {
        players_.clear();
        layer_.reset();
        window_.reset();
    }
};

QTEST_MAIN(MovieLayerGuiTest)
#include "movie_layer_gui_test.moc"
