#pragma once

// Message boxes and the pop-up menu.

#include <functional>

#include "platform/desktop.h"

class QWidget;

namespace pv::qt {

class QtDialogs final : public Dialogs {
  public:
    // owner: the window a box belongs to (the active window of the program, else the main one).
    explicit QtDialogs(std::function<QWidget*()> owner) : owner_(std::move(owner)) {}

    MsgAnswer messageBox(const MessageBoxRequest& request) override;
    int popupMenu(const std::vector<std::string>& items) override;

  private:
    std::function<QWidget*()> owner_;
};

}  // namespace pv::qt
