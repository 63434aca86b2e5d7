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
#include "scripted_movies.h"

namespace {

using pv::Control;
using pv::ControlKind;
using pv::ControlProperty;
using pv::MoviePlayer;
using pv::movie::MovieLayer;
namespace scripted = pv::movie::testing;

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

// Plays on from frame 1 to a stop on frame 5, saying which frame it is on; frame 6 is reached
// only by a jump.
const char* const kRunner = R"(
stage 100 100
rate 30
frame
do fscommand at_frame 1
frame
do fscommand at_frame 2
frame
do fscommand at_frame 3
frame
do fscommand at_frame 4
frame
do fscommand at_frame 5; stop
frame
do fscommand at_frame 6; stop
)";

// A plain green stage: where the player draws is plain to see.
const char* const kGreen = R"(
stage 100 100
background #00aa00
frame
do stop
)";
const QColor kGreenColour(0x00, 0xaa, 0x00);

// A tall movie with a button near its top.
const char* const kButton = R"(
stage 200 400
background #ffffee
frame
button 20 20 160 60 #3366cc caption "Press" do fscommand pressed 1
do stop
)";

// Still once its first frame stops: two buttons (one for the pointer, one for the key "k") above
// plain background, and a frame that reports what the program set.
const char* const kStill = R"(
stage 200 200
background #ffffee
frame
button 10 10 80 40 #3366cc caption "Click" do fscommand pressed 1
button 110 10 80 40 #33cc66 key k do fscommand key k
do stop
frame
do fscommand answer $answer; stop
frame
do fscommand at_frame 3; stop
)";
const QColor kStillBackground(0xff, 0xff, 0xee);

// Its main timeline stops, a clip in it blinks for ever.
const char* const kBlinker = R"(
stage 100 100
rate 12
sprite blinker
frame
rect 0 0 20 20 #cc0000 as dot
frame
remove dot
end
frame
place blinker 40 40
do stop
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
        return compileText(name, text, compressed);
    }

    QString compileText(const QString& name, const QString& text, bool compressed = false) {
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

    // The frames a runner movie said it reached, in order.
    QList<int> framesReached() const {
        QList<int> frames;
        for (const Command& c : commands_) {
            if (c.first == "at_frame") frames << std::stoi(c.second);
        }
        return frames;
    }

    // The pixel on the screen itself at a point of the window: what the user sees.
    QColor screenPixelAt(QPoint point) const {
        const QPoint global = window_->mapToGlobal(point);
        return QGuiApplication::primaryScreen()
            ->grabWindow(0, global.x(), global.y(), 1, 1)
            .toImage()
            .pixelColor(0, 0);
    }

    // The view's pixel at a point of the window (the view fills it).
    QColor pixelAt(QPoint point) const { return layer_->view()->grab().toImage().pixelColor(point); }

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

    // A player element's box in the page, in pixels: "left top width height".
    QString placeOf(const QString& player) {
        return evaluate(QStringLiteral("(() => { const r = document.querySelector('[data-player=\"%1\"]')"
                                       ".getBoundingClientRect(); return [r.left, r.top, r.width, r.height]"
                                       ".join(' '); })()")
                            .arg(player))
            .toString();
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
        QCOMPARE(placeOf(QStringLiteral("MainFlash")), QStringLiteral("0 0 200 100"));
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
        QCOMPARE(placeOf(QStringLiteral("PBox(1)")), QStringLiteral("120 220 200 100"));

        // Stacking follows the panels' z-order; hiding the panel hides and pauses the player.
        const QString z = QStringLiteral("Number(document.querySelector('[data-clip=\"%1\"]').style.zIndex)");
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
        // Shown again it runs, until it has been still for a moment.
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

    void callsMadeWithTheMovieComeFirst_data() {
        QTest::addColumn<QString>("calls");
        QTest::addColumn<QList<int>>("frames");  // every frame the movie reaches, in order
        QTest::addColumn<long>("current");
        // With nothing waiting the movie plays on by itself, as it would anywhere.
        QTest::newRow("none") << QString() << QList<int>{1, 2, 3, 4, 5} << 4L;
        QTest::newRow("a variable") << QStringLiteral("set") << QList<int>{1, 2, 3, 4, 5} << 4L;
        // A jump made as the movie is set skips the frames between: they never play.
        QTest::newRow("jump and play") << QStringLiteral("goto 3, play") << QList<int>{1, 4, 5} << 4L;
        QTest::newRow("jump") << QStringLiteral("goto 5") << QList<int>{1, 6} << 5L;
        QTest::newRow("stop") << QStringLiteral("stop") << QList<int>{1} << 0L;
    }

    void callsMadeWithTheMovieComeFirst() {
        QFETCH(QString, calls);
        QFETCH(QList<int>, frames);
        QFETCH(long, current);
        const QString path = compileText(QStringLiteral("runner.swf"), QString::fromLatin1(kRunner));
        QVERIFY(!path.isEmpty());
        const qsizetype warnings = layer_->warnings().size();
        MoviePlayer& player = addPlayer(("Runner_" + calls).toStdString(), *mainPanel_);
        player.setWidth(1500);
        player.setHeight(1500);
        player.setMovie(path.toStdString());
        if (calls == QLatin1String("set")) player.SetVariable("unused", "1");
        if (calls.startsWith(QLatin1String("goto")))
            player.GotoFrame(calls.split(' ')[1].remove(',').toLong());
        if (calls.endsWith(QLatin1String("play"))) player.Play();
        if (calls == QLatin1String("stop")) player.setPlaying(false);

        QTRY_VERIFY_WITH_TIMEOUT(framesReached().size() >= frames.size(), 20000);
        // At 30 frames a second, long enough for frames that should not come.
        QTest::qWait(400);
        QCOMPARE(framesReached(), frames);
        QTRY_COMPARE_WITH_TIMEOUT(player.CurrentFrame(), current, 5000);
        QCOMPARE(layer_->warnings().size(), warnings);
        player.setMovie("");
    }

    void playersAreClippedToTheirPanels() {
        // Outer at (540, 100), 200 x 200 pixels; Clipper inside it at (640, 200), as large, so
        // half outside; the player in Clipper at (540, 100), 400 x 400: only the 100 x 100 square
        // at (640, 200) that all three share may show it.
        Control& outer = model_->add(nullptr, "Outer", ControlKind::Panel);
        outer.move(8100, 1500, 3000, 3000);
        Control& clipper = model_->add(&outer, "Clipper", ControlKind::Panel);
        clipper.move(1500, 1500, 3000, 3000);
        const QString path = compileText(QStringLiteral("green.swf"), QString::fromLatin1(kGreen));
        QVERIFY(!path.isEmpty());
        MoviePlayer& player = addPlayer("Clipped", clipper);
        player.setLeft(-1500);
        player.setTop(-1500);
        player.setWidth(6000);
        player.setHeight(6000);
        player.setMovie(path.toStdString());
        QTRY_COMPARE_WITH_TIMEOUT(pixelAt({690, 250}), kGreenColour, 20000);
        struct Outside {
            QPoint point;
            const char* where;
        };
        const Outside outside[] = {
            {{600, 150}, "in Outer, not in Clipper"},
            {{760, 250}, "in Clipper, right of Outer"},
            {{690, 350}, "in Clipper, below Outer"},
            {{545, 450}, "below both"},
        };
        for (const Outside& o : outside) QVERIFY2(pixelAt(o.point) != kGreenColour, o.where);

        // Moved up, as a page scrolls, it still shows only in its panel.
        player.setTop(-4500);
        QTRY_VERIFY_WITH_TIMEOUT(placeOf(QStringLiteral("Clipped")).startsWith(QLatin1String("540 -100 ")),
                                 5000);
        QTRY_COMPARE_WITH_TIMEOUT(pixelAt({690, 250}), kGreenColour, 5000);
        QVERIFY(pixelAt({690, 150}) != kGreenColour);
        QVERIFY(pixelAt({600, 50}) != kGreenColour);
        player.setMovie("");
        outer.setVisible(false);
    }

    void aClickOnAPageButtonIsNotLost() {
        // A panel that runs past the bottom of the view, holding a player as tall: a page that
        // could scroll would scroll when the click focuses it.
        Control& tall = model_->add(nullptr, "Tall", ControlKind::Panel);
        tall.move(6300, 4500, 3000, 6000);
        const QString path = compileText(QStringLiteral("button.swf"), QString::fromLatin1(kButton));
        QVERIFY(!path.isEmpty());
        MoviePlayer& player = addPlayer("Clicked", tall);
        player.setWidth(3000);
        player.setHeight(6000);
        player.setMovie(path.toStdString());
        QTRY_COMPARE_WITH_TIMEOUT(pixelAt({425, 305}), QColor(0xff, 0xff, 0xee), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(pixelAt({520, 350}) != QColor(0xff, 0xff, 0xee), 5000);  // the button

        // One click on the button, as a user makes it: over it, press, a moment, release.
        QWidget* input = layer_->view()->focusProxy();
        QVERIFY(input);
        window_->activateWindow();
        const QPoint onButton = input->mapFrom(window_.get(), QPoint(520, 350));
        QTest::mouseMove(input, onButton);
        QTest::qWait(100);
        QTest::mousePress(input, Qt::LeftButton, {}, onButton);
        QTest::qWait(100);
        QTest::mouseRelease(input, Qt::LeftButton, {}, onButton);
        QTRY_VERIFY2_WITH_TIMEOUT(received("pressed", "1"), qPrintable(log()), 5000);

        // Focusing it from the program does not scroll either.
        player.setFocus();
        QTest::qWait(200);
        const QString scrolled = QStringLiteral(
            "[document.scrollingElement.scrollTop, document.body.scrollTop,"
            " document.querySelector('[data-clip=\"Clicked\"]').scrollTop].join(' ')");
        QCOMPARE(evaluate(scrolled).toString(), QStringLiteral("0 0 0"));
        QCOMPARE(placeOf(QStringLiteral("Clicked")), QStringLiteral("420 300 200 400"));
        player.setMovie("");
        tall.setVisible(false);
    }

    // "running", "idle" (suspended while nothing changes) or "hidden".
    QString runState(const QString& player) {
        return evaluate(QStringLiteral("(document.querySelector('[data-player=\"%1\"]') || {dataset: {}})"
                                       ".dataset.run || ''")
                            .arg(player))
            .toString();
    }

    // Sleeping while still saves the drawing of every frame, and must not cost any input: the
    // pointer, a key and the program's calls each wake it before they reach the movie. (It
    // sleeps a second or two after it stops; the waits leave room for a loaded machine.)
    void aStillPlayerSleepsAndMissesNothing() {
        Control& panel = model_->add(nullptr, "StillPanel", ControlKind::Panel);
        panel.move(6300, 4500, 3000, 3000);
        panel.bringToFront();
        const QString path = compileText(QStringLiteral("still.swf"), QString::fromLatin1(kStill));
        QVERIFY(!path.isEmpty());
        const QString name = QStringLiteral("Still");
        const qsizetype warnings = layer_->warnings().size();
        MoviePlayer& player = addPlayer(name.toStdString(), panel);
        player.setWidth(3000);
        player.setHeight(3000);
        player.setMovie(path.toStdString());
        const QPoint clickButton(420 + 50, 300 + 30);
        const QPoint middle(420 + 100, 300 + 120);
        QTRY_COMPARE_WITH_TIMEOUT(pixelAt(middle), kStillBackground, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(runState(name), QStringLiteral("idle"), 10000);
        // Asleep, it still shows its last frame, and no play button over it.
        QTest::qWait(200);
        QCOMPARE(pixelAt(middle), kStillBackground);
        QVERIFY(pixelAt(clickButton) != kStillBackground);

        // The pointer: moved onto a button and clicked at once.
        QWidget* input = layer_->view()->focusProxy();
        QVERIFY(input);
        window_->activateWindow();
        const QPoint onButton = input->mapFrom(window_.get(), clickButton);
        QTest::mouseMove(input, onButton);
        QTest::mousePress(input, Qt::LeftButton, {}, onButton);
        QTest::mouseRelease(input, Qt::LeftButton, {}, onButton);
        QTRY_VERIFY2_WITH_TIMEOUT(received("pressed", "1"), qPrintable(log()), 5000);

        // A key, with the player focused and asleep again.
        player.setFocus();
        QTRY_COMPARE_WITH_TIMEOUT(runState(name), QStringLiteral("idle"), 10000);
        QTest::keyClick(input, Qt::Key_K);
        QTRY_VERIFY2_WITH_TIMEOUT(received("key", "k"), qPrintable(log()), 5000);

        // The program's calls: a variable and a jump, then playing on, each made while it sleeps.
        QTRY_COMPARE_WITH_TIMEOUT(runState(name), QStringLiteral("idle"), 10000);
        player.SetVariable("answer", "while asleep");
        player.GotoFrame(1);
        QTRY_VERIFY2_WITH_TIMEOUT(received("answer", "while asleep"), qPrintable(log()), 5000);
        QCOMPARE(player.CurrentFrame(), 1L);
        QTRY_COMPARE_WITH_TIMEOUT(runState(name), QStringLiteral("idle"), 10000);
        QCOMPARE(player.CurrentFrame(), 1L);
        player.Play();
        QTRY_VERIFY2_WITH_TIMEOUT(received("at_frame", "3"), qPrintable(log()), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(player.CurrentFrame(), 2L, 5000);
        QVERIFY2(layer_->warnings().size() == warnings, qPrintable(layer_->warnings().join('\n')));
        player.setMovie("");
        panel.setVisible(false);
    }

    void aMovingClipKeepsItsPlayerAwake() {
        Control& panel = model_->add(nullptr, "BlinkPanel", ControlKind::Panel);
        panel.move(0, 4500, 1500, 1500);
        const QString path = compileText(QStringLiteral("blinker.swf"), QString::fromLatin1(kBlinker));
        QVERIFY(!path.isEmpty());
        MoviePlayer& player = addPlayer("Blinker", panel);
        player.setWidth(1500);
        player.setHeight(1500);
        player.setMovie(path.toStdString());
        QTRY_COMPARE_WITH_TIMEOUT(runState(QStringLiteral("Blinker")), QStringLiteral("running"), 20000);
        QTest::qWait(2500);
        QCOMPARE(runState(QStringLiteral("Blinker")), QStringLiteral("running"));
        player.setMovie("");
        panel.setVisible(false);
    }

    QString writeMovie(const QString& name, const std::vector<std::uint8_t>& bytes) {
        QFile file(dir_.filePath(name));
        if (!file.open(QIODevice::WriteOnly)) return {};
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
        return file.fileName();
    }

    // Shows a scripted movie (100 x 100 pixels) with no input at all, once it has painted red.
    MoviePlayer* showScripted(const QString& name, const std::vector<std::uint8_t>& bytes, Control& panel) {
        panel.move(6300, 4500, 1500, 1500);
        panel.setVisible(true);
        panel.bringToFront();
        const QString path = writeMovie(name + QStringLiteral(".swf"), bytes);
        if (path.isEmpty()) return nullptr;
        MoviePlayer& player = addPlayer(name.toStdString(), panel);
        player.setWidth(1500);
        player.setHeight(1500);
        player.setMovie(path.toStdString());
        return &player;
    }

    // How often the colour at a point changes within ms, looked at every 100 ms.
    int colourChanges(QPoint point, int ms) {
        int changes = 0;
        QColor last = pixelAt(point);
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < ms) {
            QTest::qWait(100);
            const QColor now = pixelAt(point);
            if (now != last) ++changes;
            last = now;
        }
        return changes;
    }

    // The page follows the frame by asking the movie after each of its frames: the program's calls
    // and the movie's own playing both reach CurrentFrame.
    void framesAreReportedWithoutHelpFromTheMovie_data() {
        QTest::addColumn<int>("version");
        for (const int version : {4, 5, 6, 7, 8}) {
            QTest::newRow(qPrintable(QStringLiteral("SWF %1").arg(version))) << version;
        }
    }

    void framesAreReportedWithoutHelpFromTheMovie() {
        QFETCH(int, version);
        const QString name = QStringLiteral("Frames%1").arg(version);
        Control& panel =
            model_->add(nullptr, (name + QStringLiteral("Panel")).toStdString(), ControlKind::Panel);
        MoviePlayer* player = showScripted(name, scripted::framesMovie(version, 4), panel);
        QVERIFY(player);
        const qsizetype warnings = layer_->warnings().size();
        QTRY_COMPARE_WITH_TIMEOUT(player->CurrentFrame(), 3L, 20000);
        player->GotoFrame(1);
        QTest::qWait(500);
        QCOMPARE(player->CurrentFrame(), 1L);
        player->Play();
        QTRY_COMPARE_WITH_TIMEOUT(player->CurrentFrame(), 3L, 5000);
        QVERIFY2(layer_->warnings().size() == warnings, qPrintable(layer_->warnings().join('\n')));
        player->setMovie("");
        panel.setVisible(false);
    }

    // A player sleeps only when nothing in its movie can change by itself: an interval or a
    // timeout that is still to come keeps it awake, with no pointer, key or call to wake it. The
    // periods are longer than a still picture takes to put a player to sleep.
    void aMovieThatChangesByItselfIsNeverFrozen_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("movie");
        const auto bytes = [](const std::vector<std::uint8_t>& b) {
            return QByteArray(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size()));
        };
        QTest::newRow("slideshow by interval")
            << QStringLiteral("Slides") << bytes(scripted::slideshowMovie(1500));
        QTest::newRow("clock by timeouts") << QStringLiteral("Clock") << bytes(scripted::clockMovie(1300));
    }

    void aMovieThatChangesByItselfIsNeverFrozen() {
        QFETCH(QString, name);
        QFETCH(QByteArray, movie);
        Control& panel =
            model_->add(nullptr, (name + QStringLiteral("Panel")).toStdString(), ControlKind::Panel);
        MoviePlayer* player =
            showScripted(name, std::vector<std::uint8_t>(movie.begin(), movie.end()), panel);
        QVERIFY(player);
        const QPoint centre(420 + 50, 300 + 50);
        QTRY_COMPARE_WITH_TIMEOUT(pixelAt(centre), scripted::kRedColour, 20000);
        // About four changes in six seconds; a frozen one makes none after the first second.
        const int changes = colourChanges(centre, 6000);
        QVERIFY2(changes >= 3, qPrintable(QStringLiteral("%1 changes").arg(changes)));
        player->setMovie("");
        panel.setVisible(false);
    }

    // Holds back the page's request for the file `name` by `ms`: the load stays in flight that
    // long, as on a slow disk or network, and is then read whole. Other requests pass at once.
    // The page's own load accounting sits above the request, so it sees nothing unusual.
    void answerLate(const QString& name, int ms) {
        const QString script = QStringLiteral(R"js((() => {
          if (!window.lateAnswer) {
            const open = XMLHttpRequest.prototype.open;
            const send = XMLHttpRequest.prototype.send;
            const held = new WeakSet();
            XMLHttpRequest.prototype.open = function (method, url, ...rest) {
              if (String(url).endsWith("/" + window.lateAnswer.file)) held.add(this);
              return open.call(this, method, url, ...rest);
            };
            XMLHttpRequest.prototype.send = function (...args) {
              if (!held.has(this)) return send.apply(this, args);
              const late = window.lateAnswer;
              late.askedAt = performance.now();
              setTimeout(() => { late.answered = true; send.apply(this, args); }, late.ms);
            };
          }
          window.lateAnswer = { file: "%1", ms: %2, askedAt: -1, answered: false };
          return "held";
        })())js");
        QCOMPARE(evaluate(script.arg(name).arg(ms)).toString(), QStringLiteral("held"));
    }

    // How long ago the held request was made, in ms (-1: not yet).
    double lateAnswerAskedAgo() {
        return evaluate(QStringLiteral(
                            "(() => { const late = window.lateAnswer; "
                            "return !late || late.askedAt < 0 ? -1 : performance.now() - late.askedAt; })()"))
            .toDouble();
    }

    // A load in flight keeps its player awake: an answer that comes three seconds after the movie
    // asked, to a stage still for longer than a player takes to fall asleep, shows at once with
    // no input.
    void aSlowLoadIsNotFrozen_data() {
        QTest::addColumn<QString>("loader");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("LoadVars") << QStringLiteral("LoadVars") << QStringLiteral("late-vars.txt")
                                  << QByteArray("colour=blue");
        QTest::newRow("XML") << QStringLiteral("XML") << QStringLiteral("late.xml")
                             << QByteArray("<colour>blue</colour>");
    }

    void aSlowLoadIsNotFrozen() {
        QFETCH(QString, loader);
        QFETCH(QString, file);
        QFETCH(QByteArray, answer);
        QFile beside(dir_.filePath(file));
        QVERIFY(beside.open(QIODevice::WriteOnly));
        beside.write(answer);
        beside.close();
        answerLate(file, 3000);
        if (QTest::currentTestFailed()) return;
        const QString name = QStringLiteral("Slow") + loader;
        Control& panel =
            model_->add(nullptr, (name + QStringLiteral("Panel")).toStdString(), ControlKind::Panel);
        MoviePlayer* player =
            showScripted(name, scripted::loadingMovie(loader.toStdString(), file.toStdString()), panel);
        QVERIFY(player);
        const QPoint centre(420 + 50, 300 + 50);
        QTRY_COMPARE_WITH_TIMEOUT(pixelAt(centre), scripted::kRedColour, 20000);
        QTRY_VERIFY2_WITH_TIMEOUT(lateAnswerAskedAgo() >= 0, "the movie did not start its load", 5000);
        // Still since it painted red, half a second before the answer: a player with nothing in
        // flight would be asleep by now.
        QTRY_VERIFY_WITH_TIMEOUT(lateAnswerAskedAgo() >= 2500, 5000);
        QCOMPARE(evaluate(QStringLiteral("window.lateAnswer.answered")).toBool(), false);
        QCOMPARE(pixelAt(centre), scripted::kRedColour);
        QCOMPARE(runState(name), QStringLiteral("running"));
        QTRY_VERIFY_WITH_TIMEOUT(evaluate(QStringLiteral("window.lateAnswer.answered")).toBool(), 2000);
        QTRY_VERIFY2_WITH_TIMEOUT(
            pixelAt(centre) == scripted::kBlueColour,
            qPrintable(QStringLiteral("not blue 2 s after the answer, the player ") + runState(name)), 2000);
        player->setMovie("");
        panel.setVisible(false);
    }

    // A playing sound keeps the player awake: it plays to its end and the movie hears of it.
    void aSoundPlaysToItsEnd() {
        Control& panel = model_->add(nullptr, "SoundPanel", ControlKind::Panel);
        MoviePlayer* player = showScripted(QStringLiteral("Sound"), scripted::soundMovie(4), panel);
        QVERIFY(player);
        const QPoint centre(420 + 50, 300 + 50);
        QTRY_COMPARE_WITH_TIMEOUT(pixelAt(centre), scripted::kRedColour, 20000);
        QTest::qWait(2500);
        QCOMPARE(runState(QStringLiteral("Sound")), QStringLiteral("running"));
        QTRY_COMPARE_WITH_TIMEOUT(pixelAt(centre), scripted::kBlueColour, 8000);
        player->setMovie("");
        panel.setVisible(false);
    }

    // Whatever the program does to a player reaches the screen with no pointer movement, also
    // after the window was minimised and restored (the page was hidden meanwhile) while the
    // player slept.
    void aCallAfterRestoreReachesTheScreen() {
        Control& panel = model_->add(nullptr, "RestorePanel", ControlKind::Panel);
        MoviePlayer* player = showScripted(QStringLiteral("Restore"), scripted::twoColourMovie(), panel);
        QVERIFY(player);
        const QPoint centre(420 + 50, 300 + 50);
        QTRY_COMPARE_WITH_TIMEOUT(pixelAt(centre), scripted::kRedColour, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(runState(QStringLiteral("Restore")), QStringLiteral("idle"), 10000);
        QWebEnginePage* page = layer_->view()->page();
        window_->showMinimized();
        if (!window_->isMinimized()) page->setVisible(false);  // what minimising does to the page
        QTest::qWait(1500);
        window_->showNormal();
        page->setVisible(true);
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        QTest::qWait(300);
        QTRY_COMPARE_WITH_TIMEOUT(screenPixelAt(centre), scripted::kRedColour, 5000);
        player->GotoFrame(1);
        QTRY_COMPARE_WITH_TIMEOUT(screenPixelAt(centre), scripted::kBlueColour, 5000);
        player->GotoFrame(0);
        QTRY_COMPARE_WITH_TIMEOUT(screenPixelAt(centre), scripted::kRedColour, 5000);
        player->setMovie("");
        panel.setVisible(false);
    }

    void cleanupTestCase() {
        players_.clear();
        layer_.reset();
        window_.reset();
    }
};

QTEST_MAIN(MovieLayerGuiTest)
#include "movie_layer_gui_test.moc"
