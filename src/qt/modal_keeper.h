#pragma once

// Keeps an open modal box in front of the program's windows. A Wayland compositor may raise the
// window a box blocks when the user clicks it (nothing keeps a transient above its parent
// there), and the box would then sit hidden behind a window that takes no input.

#include <QObject>
#include <functional>

class QWidget;
class QWindow;

namespace pv::qt {

class ModalKeeper final : public QObject {
  public:
    // bringToFront: what the desktop offers beyond the box's own request to be activated, which
    // a compositor may turn down (sway only marks such a window urgent by default).
    explicit ModalKeeper(std::function<void(QWidget* box)> bringToFront = {});

  private:
    void focusMoved(QWindow* window);

    std::function<void(QWidget*)> bringToFront_;
};

}  // namespace pv::qt
