// The desktop program's players keep to the player contract: the web player with a real movie in
// its page, the stand-in player with none.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineView>
#include <QWidget>
#include <memory>
#include <string>

#include "platform/control.h"
#include "qt/mirror.h"
#include "qt/movie/movie_layer.h"
#include "qt/movie/web_player.h"
#include "qt/placeholder_players.h"
#include "support/player_contract.h"

namespace pv::qt {
namespace {

using pv::testing::kContractFrames;

// Each test's name becomes its player's name, so every test gets its own player.
std::string currentTestName() {
    return ::testing::UnitTest::GetInstance()->current_test_info()->name();
}

// Each frame stops, so the movie stands wherever it is sent.
QString contractMovieText() {
    QString text = QStringLiteral("stage 100 100\nbackground #ffffee\n");
    // Writes one stopping frame for each of kContractFrames, so any frame a test sends the movie
    // to stays put.
    for (long frame = 0; frame < kContractFrames; ++frame) text += QStringLiteral("frame\ndo stop\n");
    return text;
}

// The movie compiler's output, or the empty text (with a failure) when it could not run.
QString compileMovie(const QTemporaryDir& dir) {
    const QString source = dir.filePath(QStringLiteral("contract.txt"));
    QFile file(source);
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write(contractMovieText().toUtf8());
    file.close();
    const QString out = dir.filePath(QStringLiteral("contract.swf"));
    QProcess process;
    // The compiler gets 30 seconds; a timeout or a non-zero exit records a failure and yields an
    // empty path.
    process.start(QStringLiteral(PV_PYTHON), {QStringLiteral(PV_SWFMAKE), source, QStringLiteral("-o"), out});
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        ADD_FAILURE() << "movie compiler: " << process.readAllStandardError().toStdString();
        return {};
    }
    return out;
}

// Relays the model's changes to the layer, as the desktop program's mirror does.
class Relay final : public ControlObserver {
  public:
    explicit Relay(movie::MovieLayer& layer) : layer_(layer) {}
    // Forwards every change, whatever its property, to the layer.
    void controlChanged(const Control& control, ControlProperty) override { layer_.panelChanged(control); }
    void focusChanged(const std::string&) override {}

  private:
    movie::MovieLayer& layer_;
};

// One page for the whole suite: it takes seconds to start.
struct WebStage {
    QTemporaryDir dir;
    QString movie;
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    // The members are built in order: the layer needs the window, and the relay needs the layer.
    // The model is destroyed first, before focus, relay, layer and window.
    std::unique_ptr<movie::MovieLayer> layer =
        std::make_unique<movie::MovieLayer>(window.get(), TwipScale(96));
    Relay relay{*layer};
    FocusScope focus;
    std::unique_ptr<Window> model;
    Control* panel = nullptr;

    WebStage() {
        movie = compileMovie(dir);
        window->resize(400, 300);
        layer->view()->setGeometry(0, 0, 400, 300);
        // The observer is set before the model exists, so adding and moving the panel reach the
        // layer.
        focus.setObserver(&relay);
        model = std::make_unique<Window>(focus, "Form1");
        panel = &model->add(nullptr, "MainFlashCont", ControlKind::Panel);
        // At 96 pixels an inch (15 twips a pixel), 6000 by 4500 twips is 400 by 300 pixels, which
        // fills the window.
        panel->move(0, 0, 6000, 4500);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get())) ADD_FAILURE() << "the window never showed";
        if (!QTest::qWaitFor([this] { return layer->pageReady(); }, 20000)) ADD_FAILURE() << "no page";
    }
};

class WebMaker {
  public:
    // gtest calls these once for each suite, so every test shares the one page.
    static void SetUpTestSuite() { stage_ = std::make_unique<WebStage>(); }
    static void TearDownTestSuite() { stage_.reset(); }

    PlayerModel& player() {
        // Assigning replaces, and so destroys, the previous test's player before this one is used.
        player_ = stage_->layer->createPlayer(currentTestName(), *stage_->panel);
        // web_ keeps the concrete type for loaded and settle, which ask the page about frames and
        // answers.
        web_ = dynamic_cast<movie::WebPlayer*>(player_.get());
        web_->setWidth(1500);
        web_->setHeight(1500);
        return *web_;
    }
    std::string movie() { return stage_->movie.toStdString(); }
    void loaded() {
        EXPECT_TRUE(QTest::qWaitFor([this] { return web_->frameCount() > 0; }, 20000))
            << "the page never said how long the movie is";
    }
    void settle() {
        EXPECT_TRUE(QTest::qWaitFor([this] { return web_->frameAnswered(); }, 5000))
            << "the page never ran the calls";
    }

  private:
    static inline std::unique_ptr<WebStage> stage_;
    std::unique_ptr<MoviePlayer> player_;
    movie::WebPlayer* web_ = nullptr;
};

struct PlaceholderStage {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    // The players hold the mirror, so the mirror is declared before them.
    ControlMirror mirror{TwipScale(96)};
    FocusScope focus;
    std::unique_ptr<Window> model;
    Control* panel = nullptr;
    PlaceholderPlayers players{mirror};

    PlaceholderStage() {
        // The name matches the model window created below, which is how the mirror links them.
        mirror.registerWindow("Form1", window.get());
        focus.setObserver(&mirror);
        model = std::make_unique<Window>(focus, "Form1");
        panel = &model->add(nullptr, "MainFlashCont", ControlKind::Panel);
        panel->move(0, 0, 6000, 4500);
    }
    // Detaching first and resetting the model here removes the model before the players, although
    // default destruction would destroy the players first.
    ~PlaceholderStage() {
        mirror.detach();
        model.reset();
    }
};

class PlaceholderMaker {
  public:
    static void SetUpTestSuite() { stage_ = std::make_unique<PlaceholderStage>(); }
    static void TearDownTestSuite() { stage_.reset(); }

    PlayerModel& player() {
        player_ = stage_->players.createPlayer(currentTestName(), *stage_->panel);
        // A reference cast throws std::bad_cast if the player is not a PlayerModel.
        return dynamic_cast<PlayerModel&>(*player_);
    }
    std::string movie() { return "/x/resources/contract.swf"; }
    // A stand-in reads no movie: it hears the movie's length as a player would learn it.
    void loaded() { dynamic_cast<PlayerModel&>(*player_).frameCountKnown(kContractFrames); }
    void settle() { QTest::qWait(0); }

  private:
    static inline std::unique_ptr<PlaceholderStage> stage_;
    std::unique_ptr<MoviePlayer> player_;
};

}  // namespace
}  // namespace pv::qt

namespace pv::testing {
// Runs every PlayerContract test once against each maker.
INSTANTIATE_TYPED_TEST_SUITE_P(Web, PlayerContract, qt::WebMaker);
INSTANTIATE_TYPED_TEST_SUITE_P(Placeholder, PlayerContract, qt::PlaceholderMaker);
}  // namespace pv::testing
