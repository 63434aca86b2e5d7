#include "qt/placeholder_players.h"

#include <QFileInfo>
#include <QFocusEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>
#include <map>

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

class PlaceholderPlayer final : public MoviePlayer {
  public:
    PlaceholderPlayer(std::string name, ControlMirror& mirror, Control& panel)
        : name_(std::move(name)),
          mirror_(mirror),
          panel_(panel),
          view_(new PlaceholderView(mirror.widgetFor(panel))) {
        view_->setObjectName(toQ(name_));
        view_->onFocus = [this](bool in) {
            if (in && onGotFocus) onGotFocus();
            if (!in && onLostFocus) onLostFocus();
        };
        view_->lower();
        refresh();
    }
    ~PlaceholderPlayer() override { delete view_.data(); }

    const std::string& name() const override { return name_; }
    void setMovie(const std::string& path) override {
        movie_ = path;
        frame_ = 1;
        refresh();
    }
    std::string movie() const override { return movie_; }
    void setPlaying(bool playing) override { playing_ = playing; }
    void Play() override { playing_ = true; }
    void GotoFrame(long frame) override {
        frame_ = frame;
        refresh();
    }
    long CurrentFrame() const override { return frame_; }
    void SetVariable(const std::string& variable, const std::string& value) override {
        variables_[variable] = value;
    }
    void TSetProperty(const std::string&, int, const std::string&) override {}

    void setLeft(double twips) override { place(twips, top_, width_, height_); }
    void setTop(double twips) override { place(left_, twips, width_, height_); }
    void setWidth(double twips) override { place(left_, top_, twips, height_); }
    void setHeight(double twips) override { place(left_, top_, width_, twips); }
    double left() const override { return left_; }
    double top() const override { return top_; }
    double width() const override { return width_; }
    double height() const override { return height_; }

    void setFocus() override {
        if (view_) view_->setFocus(Qt::OtherFocusReason);
    }

  private:
    void place(double left, double top, double width, double height) {
        left_ = left;
        top_ = top;
        width_ = width;
        height_ = height;
        if (!view_) return;
        view_->setGeometry(mirror_.scale().toPixels(left, top, width, height));
        mirror_.contentChanged(panel_);
    }
    void refresh() {
        if (!view_) return;
        const QString text = placeholderLabel(name_, movie_, frame_);
        view_->label = text;
        view_->setProperty(kShowsProperty, text);  // read back by the screen audit
        view_->update();
    }

    std::string name_;
    ControlMirror& mirror_;
    Control& panel_;
    QPointer<PlaceholderView> view_;
    std::string movie_;
    bool playing_ = false;
    long frame_ = 1;
    std::map<std::string, std::string> variables_;
    double left_ = 0;
    double top_ = 0;
    double width_ = 0;
    double height_ = 0;
};

}  // namespace

QString placeholderLabel(const std::string& player, const std::string& movie, long frame) {
    QString text = toQ(player);
    if (!movie.empty()) {
        text += QStringLiteral(": ") + QFileInfo(toQ(movie)).completeBaseName();
        if (frame > 1) text += QStringLiteral(" (frame %1)").arg(frame);
    }
    return text;
}

std::unique_ptr<MoviePlayer> PlaceholderPlayers::createPlayer(const std::string& name, Control& panel) {
    return std::make_unique<PlaceholderPlayer>(name, mirror_, panel);
}

}  // namespace pv::qt
