#include "qt/modal_keeper.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace pv::qt {

namespace {

// The window itself or one that belongs to it (a menu or a box of its own).
bool belongsTo(const QWindow* window, const QWindow* owner) {
    for (const QWindow* at = window; at; at = at->transientParent()) {
        if (at == owner) return true;
    }
    return false;
}

}  // namespace

ModalKeeper::ModalKeeper(std::function<void(QWidget*)> bringToFront)
    : bringToFront_(std::move(bringToFront)) {
    connect(qApp, &QGuiApplication::focusWindowChanged, this,
            [this](QWindow* window) { focusMoved(window); });
}

void ModalKeeper::focusMoved(QWindow* window) {
    // No window of ours: another program has the focus, which is the user's to give.
    QWidget* modal = QApplication::activeModalWidget();
    if (!window || !modal || !modal->windowHandle() || belongsTo(window, modal->windowHandle())) return;
    QPointer<QWidget> box = modal;
    // After the activation in progress is done.
    QTimer::singleShot(0, this, [this, box] {
        if (!box || !box->isVisible() || box != QApplication::activeModalWidget()) return;
        box->raise();
        box->activateWindow();
        if (bringToFront_) bringToFront_(box);
    });
}

}  // namespace pv::qt
