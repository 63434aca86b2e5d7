#pragma once

// Mirrors the core's control model as native widgets: each control becomes a widget named after
// it, parented, placed, stacked and filled as the model says, and whatever the user does to a
// widget is reported to its control through the user* entry points so the core's handlers run.
//
// One class, a file per job: mirror.cpp makes the widgets and hears the model's news,
// mirror_updates.cpp shows each property, mirror_stacking.cpp stacks and masks them,
// mirror_focus.cpp keeps the focus and the tab order, mirror_user_input.cpp reports the user.

#include <QObject>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/control.h"
#include "qt/twips.h"

class QWidget;

namespace pv::qt {

class ControlMirror final : public QObject, public ControlObserver {
  public:
    explicit ControlMirror(TwipScale scale);
    ~ControlMirror() override;
    ControlMirror(const ControlMirror&) = delete;
    ControlMirror& operator=(const ControlMirror&) = delete;

    const TwipScale& scale() const { return scale_; }

    // The top-level widget of a model window, given before the model is built.
    void registerWindow(const std::string& windowName, QWidget* topLevel);
    // A window the user cannot move: wherever something else puts it, it goes back to its place.
    void keepPlaced(const std::string& windowName) { placedByProgram_.insert(windowName); }
    void setFocusScope(FocusScope* scope) { focusScope_ = scope; }
    // A panel whose player draws its content: the panel itself paints nothing.
    void markMoviePanel(const Control& panel);
    bool isMoviePanel(const Control& panel) const { return moviePanels_.count(&panel) > 0; }
    // Where a player draws: the panel (or window) it was made for.
    void notePlayer(const std::string& playerName, const Control& panel) {
        playerPanels_[playerName] = &panel;
    }
    const Control* panelOfPlayer(const std::string& playerName) const {
        auto it = playerPanels_.find(playerName);
        return it == playerPanels_.end() ? nullptr : it->second;
    }
    // Something not mirrored (a player) moved inside the panel.
    void contentChanged(const Control& panel);

    // The control's widget, created with its ancestors on first use.
    QWidget* widgetFor(const Control& control);
    // Creates the widget of every control of the window that has none yet and stacks them.
    void mirrorAll(Window& window);
    // The control a widget (or the nearest of its ancestors) mirrors; nullptr when none.
    Control* controlOf(const QWidget* widget) const;
    Window* windowOf(const QWidget* topLevel) const;

    // Stops all reporting to the model: the model is about to go away.
    void detach();

    // Keys the front end handles before any control (Escape); true when taken.
    std::function<bool(Window& window, int qtKey)> onWindowKey;
    // The user asks to close a top-level window; true lets it close.
    std::function<bool(Window& window)> onCloseRequest;

    // Further observers of the model, told after the widgets are updated.
    using Listener = std::function<void(const Control&, ControlProperty)>;
    void addListener(Listener listener) { listeners_.push_back(std::move(listener)); }

    // -- ControlObserver
    void controlChanged(const Control& control, ControlProperty property) override;
    void focusChanged(const std::string& focusedName) override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Entry {
        Control* control = nullptr;
        QWidget* widget = nullptr;
        bool keepWidgetSelection = false;  // the widget made the edit: its caret stands
    };

    bool reporting() const { return !detached_ && applying_ == 0; }
    Entry* entryOf(const Control& control) const;
    Entry& create(Control& control);
    QWidget* makeWidget(Entry& entry, QWidget* parent);
    void connectUserActions(Entry& entry);
    template <typename Action>
    void userAction(Entry& entry, Action action);

    void apply(Entry& entry, ControlProperty property);
    void applyAll(Entry& entry);
    void applyGeometry(Entry& entry);
    void applyText(Entry& entry);
    void applySelection(Entry& entry);
    void applyItems(Entry& entry);
    void applyListIndex(Entry& entry);
    void applyValue(Entry& entry);
    void applyBackColor(Entry& entry);
    void applyLooks(Entry& entry);
    void applyFont(Entry& entry);
    void applyWindowState(Entry& entry);
    void applyTopMost(Entry& entry);
    void pushSelection(Entry& entry);
    void fitText(Entry& entry);
    void orderTabsSoon();
    void orderTabs();
    void placeAgainSoon(Entry& entry);

    void syncFocusSoon();
    void syncFocus();
    void restackChildren(const Control* parent);
    void updateCovering(const Window& window);

    bool handleKey(QWidget* receiver, QEvent* event);
    bool handleWidgetEvent(Entry& entry, QObject* watched, QEvent* event);

    TwipScale scale_;
    FocusScope* focusScope_ = nullptr;
    std::map<std::string, QWidget*> topLevels_;
    std::unordered_map<const Control*, std::unique_ptr<Entry>> entries_;
    std::unordered_map<const QObject*, Entry*> byWidget_;
    std::set<const Control*> moviePanels_;
    std::map<std::string, const Control*> playerPanels_;
    std::vector<Listener> listeners_;
    int applying_ = 0;  // model-to-widget updates under way: widget signals are not user actions
    bool detached_ = false;
    bool focusSyncDue_ = false;
    bool tabOrderDue_ = false;
    std::set<std::string> placedByProgram_;
    int replaceAttempts_ = 0;
};

}  // namespace pv::qt
