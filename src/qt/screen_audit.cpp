/*
 * Builds one Auditor per call. It walks the main window, then the techAss window, then the movie
 * players, adding one sentence to findings for each disagreement between the program's model and
 * the widgets Qt shows. For each window it first works out, from the window's top-level controls
 * in stacking order, which part of each the user should see. Only then does it check each control
 * against that. The maps this fills are what seenPart reads, so window() must run before players()
 * and before any control check. Geometry is compared in pixels through the mirror's twip scale,
 * with one pixel of slack.
 */
#include "qt/screen_audit.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <map>

#include "mainwindow/app.h"
#include "platform/stacking.h"
#include "qt/captions.h"
#include "qt/movie/movie_layer.h"
#include "qt/occlusion.h"
#include "qt/placeholder_players.h"
#include "qt/program.h"
#include "qt/text_conv.h"
#include "qt/text_fit.h"
#include "qt/text_positions.h"

namespace pv::qt {

namespace {

QString describe(const QRect& r) {
    return QStringLiteral("(%1, %2) %3 x %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Allows each of x, y, width and height to differ by one pixel, so (10, 10) 100 x 20 counts as
// near (11, 9) 101 x 20.
bool near(const QRect& a, const QRect& b) {
    return std::abs(a.x() - b.x()) <= 1 && std::abs(a.y() - b.y()) <= 1 &&
           std::abs(a.width() - b.width()) <= 1 && std::abs(a.height() - b.height()) <= 1;
}

class Auditor {
  public:
    explicit Auditor(DesktopProgram& program) : program_(program), mirror_(program.platform().mirror()) {}

    void window(Window& model, QWidget* top) {
        const std::string name = model.name();
        // A window counts as shown only when it is visible and not minimised. On a mismatch either
        // way, the window's controls are not checked at all.
        const bool shown = model.visible() && model.windowState() != WindowState::Minimised;
        if (!shown) {
            if (top->isVisible() && !top->isMinimized())
                note(name, "is on screen; the program has it hidden");
            return;
        }
        if (!top->isVisible() || top->isMinimized()) {
            note(name, "is not on screen; the program shows it");
            return;
        }
        const TwipScale& scale = mirror_.scale();
        // A window whose size the program never set (zero width or height) is not compared for
        // place.
        if (model.width() > 0 && model.height() > 0) {
            const QRect placed = scale.toPixels(model.left(), model.top(), model.width(), model.height());
            const QRect at(top->pos(), top->size());
            if (!near(at, placed))
                note(name, "is at " + describe(at) + "; the program places it at " + describe(placed));
        }
        // frameGeometry includes the window decoration, so a title bar that runs off the screen is
        // reported too.
        if (const QScreen* screen = top->screen();
            screen && !screen->geometry().contains(top->frameGeometry())) {
            note(name, "reaches outside the screen " + describe(screen->geometry()) + ": " +
                           describe(top->frameGeometry()));
        }
        // This must come before the controls are checked, since control() reads the parts it
        // stores through seenPart.
        expectVisibleParts(model);
        for (Control* control : model.controls()) this->control(*control, top);
    }

    void players(App& app) {
        const movie::MovieLayer* layer = program_.platform().movieLayer();
        for (const MoviePlayer* player : app.form1.players()) {
            // A player is skipped if it has no movie, no panel, a window as its panel, or a panel
            // whose covered area is wholly unseen. areas = true measures what the panel covers,
            // not just its controls.
            if (!player || player->movie().empty()) continue;
            const Control* panel = mirror_.panelOfPlayer(player->name());
            if (!panel || panel->kind() == ControlKind::Window || seenPart(*panel, true).isEmpty()) continue;
            if (layer) {
                // With a movie layer, a player is judged only once the page has loaded. Without
                // one, the player is a direct child widget of its panel, found by the player's
                // name, and its "shows" property must equal the placeholder label for the movie
                // and current frame.
                if (layer->pageReady() && !layer->showingMovie(player->name())) {
                    note(player->name(), "has not drawn its movie " + toQ(player->movie()));
                }
                continue;
            }
            QWidget* panelWidget = mirror_.widgetFor(*panel);
            const auto* view = panelWidget ? panelWidget->findChild<QWidget*>(toQ(player->name()),
                                                                              Qt::FindDirectChildrenOnly)
                                           : nullptr;
            const QString expected =
                placeholderLabel(player->name(), player->movie(), player->CurrentFrame());
            if (!view || !view->isVisible()) {
                note(player->name(), "is not on screen; its panel " + toQ(panel->name()) + " is shown");
            } else if (view->property("shows").toString() != expected) {
                note(player->name(), "shows \"" + view->property("shows").toString() +
                                         "\"; the program holds \"" + expected + "\"");
            }
        }
    }

    std::vector<std::string> findings;

  private:
    // Each finding is the subject's name, a blank, then the sentence.
    void note(const std::string& who, const QString& what) { findings.push_back(who + " " + fromQ(what)); }
    void note(const std::string& who, const char* what) { findings.push_back(who + " " + what); }

    // The control's rectangle in its window's pixels, as the program places it (a size the
    // program never set is the widget's own).
    QRect placedInWindow(const Control& c) {
        // Adds each ancestor's offset within its own parent, up to the window. A control at (5, 5)
        // in a panel at (100, 40) ends at (105, 45).
        QRect rect = placedInParent(c);
        for (const Control* p = c.parent(); p && p->kind() != ControlKind::Window; p = p->parent()) {
            rect.translate(placedInParent(*p).topLeft());
        }
        return rect;
    }
    QRect placedInParent(const Control& c) {
        QRect rect = mirror_.scale().toPixels(c.left(), c.top(), c.width(), c.height());
        // Only a zero or negative dimension falls back to the widget's own, and only when the
        // mirror has a widget for the control.
        if (c.width() <= 0 || c.height() <= 0) {
            if (const QWidget* w = mirror_.widgetFor(c)) {
                if (c.width() <= 0) rect.setWidth(w->width());
                if (c.height() <= 0) rect.setHeight(w->height());
            }
        }
        return rect;
    }

    // What of each control the user should see: the program's panels cover what lies beneath
    // them, and a panel whose movie draws it shows only its own controls above what it covers.
    void expectVisibleParts(const Window& model) {
        // Only direct children of the window are stacked. They are sorted so that a control drawn
        // beneath another comes before it.
        std::vector<const Control*> tops;
        for (const Control* c : model.controls()) {
            if (c->parent() == &model) tops.push_back(c);
        }
        std::sort(tops.begin(), tops.end(),
                  [](const Control* a, const Control* b) { return drawnBeneath(*a, *b); });
        std::vector<Layer> layers;
        for (const Control* top : tops) {
            Layer layer;
            layer.rect = placedInWindow(*top);
            layer.shown = top->visible();
            // Only panels cover what lies beneath them. A movie panel's body is the union of its
            // visible direct children, clipped to the panel's rectangle. Any other control's body
            // is its whole rectangle.
            layer.covers = top->kind() == ControlKind::Panel;
            if (mirror_.isMoviePanel(*top)) {
                for (const Control* c : model.controls()) {
                    if (c->parent() == top && c->visible())
                        layer.body += placedInWindow(*c).intersected(layer.rect);
                }
            } else {
                layer.body = layer.rect;
            }
            layers.push_back(layer);
        }
        // visibleParts runs twice with the same order and covering. First it runs with these
        // bodies, giving what each control shows. Then it runs with every body reset to its full
        // rectangle, giving the whole area each takes. Index i of each result belongs to tops[i].
        const std::vector<QRegion> parts = visibleParts(layers);
        for (Layer& layer : layers) layer.body = layer.rect;
        const std::vector<QRegion> areas = visibleParts(layers);
        for (std::size_t i = 0; i < tops.size(); ++i) {
            topParts_[tops[i]] = parts[i];
            topAreas_[tops[i]] = areas[i];
        }
    }

    // The part of a control the user should see, in window pixels; empty when hidden or covered.
    // areas: the whole of what a panel covers (where its movie draws) rather than its controls.
    QRegion seenPart(const Control& c, bool areas = false) {
        // Clips the control's rectangle by each ancestor's rectangle up to the window, keeping the
        // outermost ancestor. That ancestor's stored part then clips the result. An ancestor that
        // was never stacked gives an empty region.
        if (!c.shownOnScreen()) return {};
        const Control* top = &c;
        QRegion part = placedInWindow(c);
        for (const Control* p = c.parent(); p && p->kind() != ControlKind::Window; p = p->parent()) {
            part &= placedInWindow(*p);
            top = p;
        }
        const auto& tops = areas ? topAreas_ : topParts_;
        auto it = tops.find(top);
        return it == tops.end() ? QRegion() : part & it->second;
    }

    // The part of a widget the user can see, in window pixels.
    static QRegion visibleOnScreen(const QWidget* w) {
        // Intersects the widget's rectangle with each ancestor's rectangle below the window, and
        // with any mask, all mapped into window coordinates. Siblings lying above it are not
        // subtracted here; coveredBySiblings handles them.
        if (!w->isVisible()) return {};
        QWidget* window = w->window();
        QRegion part = QRect(w->mapTo(window, QPoint(0, 0)), w->size());
        for (const QWidget* at = w; at && at != window; at = at->parentWidget()) {
            const QPoint origin = at->mapTo(window, QPoint(0, 0));
            part &= QRect(origin, at->size());
            if (!at->mask().isEmpty()) part &= at->mask().translated(origin);
        }
        return part;
    }

    void control(const Control& c, QWidget* top) {
        QWidget* w = mirror_.widgetFor(c);
        if (!w) return;
        const std::string name = top->objectName().toStdString() + "." + c.name();
        // A movie panel expects no part of its own to be seen; only its controls are checked.
        const QRegion expected =
            c.kind() == ControlKind::Panel && mirror_.isMoviePanel(c) ? QRegion() : seenPart(c);
        const QRegion visible = visibleOnScreen(w);
        // When nothing is expected, the only finding is a control that the program hides but the
        // screen shows.
        if (expected.isEmpty()) {
            if (!c.shownOnScreen() && !visible.isEmpty()) note(name, "is on screen; the program hides it");
            return;
        }
        if (visible.isEmpty()) {
            note(name, "is not on screen; the program shows it at " + describe(expected.boundingRect()));
            return;
        }
        // Place is compared within the parent widget, so this uses the parent-relative rectangle,
        // not the window rectangle.
        const QRect placed = placedInParent(c);
        if (!near(w->geometry(), placed)) {
            note(name, "is at " + describe(w->geometry()) + "; the program places it at " + describe(placed));
        }
        // Expected minus visible is what should be seen but is not; its bounding box is reported.
        if (!(expected - visible).isEmpty()) {
            note(name, "is cut away at " + describe((expected - visible).boundingRect()) +
                           " where the program shows it");
        }
        coveredBySiblings(c, w, name);
        QString why;
        if (!captionFits(*w, &why)) note(name, "does not show its whole text: " + why);
        showsWhatItHolds(c, w, name);
    }

    // A sibling the program places beneath a control, or a player, must not lie over it.
    void coveredBySiblings(const Control& c, QWidget* w, const std::string& name) {
        QWidget* parent = w->parentWidget();
        if (!parent) return;
        // Qt paints later children over earlier ones, so only siblings after w in the parent's
        // child list can lie over it.
        const QObjectList& siblings = parent->children();
        const auto self = std::find(siblings.begin(), siblings.end(), w);
        QRegion uncovered = visibleOnScreen(w);
        QString coveredBy;
        for (auto it = self + 1; it != siblings.end(); ++it) {
            auto* above = qobject_cast<QWidget*>(*it);
            // An overlay (the start-up cover) is the program's own, over everything by design.
            if (!above || above->isWindow() || !above->isVisible() || above->property("overlay").toBool())
                continue;
            // Siblings that do not overlap any visible part of w are ignored.
            if (!visibleOnScreen(above).intersects(visibleOnScreen(w))) continue;
            const Control* other = mirror_.controlOf(above);
            if (other == &c) continue;
            // A sibling from no program control, or from another parent, is reported. So is one
            // the program draws beneath c. A non-panel that the program draws above c rightly
            // covers it, so its area is taken from uncovered. A panel above c is neither reported
            // nor subtracted.
            if (!other || other->parent() != c.parent()) {
                note(name,
                     "is covered by " + above->objectName() + ", which the program does not place above it");
            } else if (drawnBeneath(*other, c)) {
                note(name, "is covered by " + toQ(other->name()) + ", which the program places beneath it");
            } else if (other->kind() != ControlKind::Panel) {
                uncovered -= visibleOnScreen(above);
                coveredBy = toQ(other->name());
            }
        }
        // Stacked as the program says, yet shown to nobody: something the program shows lies
        // whole over it.
        if (uncovered.isEmpty()) note(name, "is shown but lies wholly under " + coveredBy);
    }

    void showsWhatItHolds(const Control& c, QWidget* w, const std::string& name) {
        QString shown;
        QString held;
        // Labels are compared with the caption as shownCaption renders it. Line edits are compared
        // with displayText of the control's text, and buttons with the raw caption. Other widget
        // types are not compared.
        if (auto* label = qobject_cast<QLabel*>(w)) {
            shown = label->text();
            held = shownCaption(toQ(c.caption())).text;
        } else if (auto* line = qobject_cast<QLineEdit*>(w)) {
            shown = line->text();
            held = displayText(c.text(), false);
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            shown = button->text();
            held = toQ(c.caption());
        } else {
            return;
        }
        if (shown != held) note(name, "shows \"" + shown + "\"; the program holds \"" + held + "\"");
    }

    DesktopProgram& program_;
    // Maps between program controls and widgets, and supplies the twip scale used for every placed
    // rectangle.
    ControlMirror& mirror_;
    // Filled per window by expectVisibleParts and keyed by top-level control. topParts_ holds what
    // each should show; topAreas_ holds the whole area it takes.
    std::map<const Control*, QRegion> topParts_;
    std::map<const Control*, QRegion> topAreas_;
};

}  // namespace

std::vector<std::string> auditScreen(DesktopProgram& program) {
    // An ended program has closed its windows whatever its controls last held.
    if (program.ended()) return {};
    // Findings come in this order: the main window, then techAss, then the players.
    Auditor auditor(program);
    App& app = program.app();
    auditor.window(app.form1.window, program.mainWindow());
    auditor.window(app.techAss.window(), program.techAssWindow());
    auditor.players(app);
    return std::move(auditor.findings);
}

}  // namespace pv::qt
