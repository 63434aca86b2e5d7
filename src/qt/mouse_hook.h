#pragma once

// The mouse hook: mouse events over the main window (its controls and its movies included)
// reported as the classic window message numbers.

#include <QObject>
#include <QPointF>
#include <functional>

#include "platform/desktop.h"

class QWidget;

namespace pv::qt {

inline constexpr long kMouseMove = 512;
inline constexpr long kLeftDown = 513;
inline constexpr long kLeftUp = 514;
inline constexpr long kLeftDoubleClick = 515;
inline constexpr long kRightDown = 516;
inline constexpr long kRightUp = 517;
inline constexpr long kRightDoubleClick = 518;
inline constexpr long kMiddleDown = 519;
inline constexpr long kMiddleUp = 520;
inline constexpr long kMiddleDoubleClick = 521;

class DesktopMouseHook final : public QObject, public MouseHook {
  public:
    explicit DesktopMouseHook(QWidget* mainWindow);
    ~DesktopMouseHook() override;

    void SetMouseHook(std::function<void(long message)> callback) override;
    void RemoveMouseHook() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* mainWindow_;
    std::function<void(long)> callback_;
    // The same event reaches each parent that passes it on; it is reported once.
    struct Seen {
        int type = 0;
        quint64 timestamp = 0;
        QPointF at;
        int buttons = 0;
    } last_;
};

}  // namespace pv::qt
