#include "qt/placeholder_players.h"

#include <QFileInfo>
#include <QFocusEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "platform/player_model.h"
#include "qt/mirror.h"
#include "qt/text_conv.h"

namespace pv::qt {

namespace {

constexpr const char* kShowsProperty = "shows";

class PlaceholderView final : public QWidget {
  public:
    explicit PlaceholderView(QWidget* parent) : QWidget(parent) {
        setFocusPolicy(Qt::ClickFocus);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    QString label;
    std::function<void(bool)> onFocus;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(236, 240, 246));
        painter.setPen(QColor(120, 132, 150));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        painter.drawText(rect().adjusted(4, 2, -4, -2), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                         label);
    }
    void focusInEvent(QFocusEvent*) override {
        if (onFocus) onFocus(true);
    }
    void focusOutEvent(QFocusEvent*) override {
        if (onFocus) onFocus(false);
    }
};

class PlaceholderPlayer final : public PlayerModel {
  public:
    PlaceholderPlayer(std::string name, ControlMirror& mirror, Control& panel)
        : PlayerModel(std::move(name)),
          mirror_(mirror),
          panel_(panel),
          view_(new PlaceholderView(mirror.widgetFor(panel))) {
        view_->setObjectName(toQ(this->name()));
        view_->onFocus = [this](bool in) {
            if (in && onGotFocus) onGotFocus();
            if (!in && onLostFocus) onLostFocus();
        };
        view_->lower();
        refresh();
    }
    ~PlaceholderPlayer() override { delete view_.data(); }
    PlaceholderPlayer(const PlaceholderPlayer&) = delete;
    PlaceholderPlayer& operator=(const PlaceholderPlayer&) = delete;

    void setFocus() override {
        if (view_) view_->setFocus(Qt::OtherFocusReason);
    }

  private:
    void movieChanged() override { refresh(); }
    void frameAsked(long) override { refresh(); }
    void frameMoved() override { refresh(); }
    void placed(Edge, double) override {
        if (!view_) return;
        view_->setGeometry(mirror_.scale().toPixels(left(), top(), width(), height()));
        mirror_.contentChanged(panel_);
    }
    void refresh() {
        if (!view_) return;
        const QString text = placeholderLabel(name(), movie(), CurrentFrame());
        view_->label = text;
        view_->setProperty(kShowsProperty, text);  // read back by the screen audit
        view_->update();
    }

    ControlMirror& mirror_;
    Control& panel_;
    QPointer<PlaceholderView> view_;
};

}  // namespace

QString placeholderLabel(const std::string& player, const std::string& movie, long frame) {
    QString text = toQ(player);
    if (!movie.empty()) {
        text += QStringLiteral(": ") + QFileInfo(toQ(movie)).completeBaseName();
        if (frame > 0) text += QStringLiteral(" (frame %1)").arg(frame);
    }
    return text;
}

std::unique_ptr<MoviePlayer> PlaceholderPlayers::createPlayer(const std::string& name, Control& panel) {
    return std::make_unique<PlaceholderPlayer>(name, mirror_, panel);
}

}  // namespace pv::qt
