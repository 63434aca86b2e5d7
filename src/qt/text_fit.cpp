#include "qt/text_fit.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <climits>

#include "qt/captions.h"

namespace pv::qt {

namespace {

constexpr double kFloorPoints = 6.0;
constexpr double kStepPoints = 0.5;
constexpr int kLineEditPadding = 6;  // the editor's frame and the space it keeps around the text

QString sizeText(int width, int height) {
    return QStringLiteral("%1 x %2 px").arg(width).arg(height);
}

// Where a label may draw: its rectangle, down to the first control placed inside it from below
// (the classic designs let a prompt's rectangle run over the controls under its last line).
QRect roomOf(const QLabel& label) {
    QRect room =
        label.contentsRect().adjusted(label.margin(), label.margin(), -label.margin(), -label.margin());
    if (!label.wordWrap() || !label.parentWidget()) return room;
    const QRect own = label.geometry();
    for (const QObject* child : label.parentWidget()->children()) {
        const auto* sibling = qobject_cast<const QWidget*>(child);
        if (!sibling || sibling == &label || sibling->isWindow()) continue;
        const QRect other = sibling->geometry();
        const bool below = other.top() > own.top() && other.top() <= own.bottom();
        const bool beside = other.left() <= own.right() && other.right() >= own.left();
        if (below && beside) room.setBottom(std::min(room.bottom(), other.top() - own.top() - 1));
    }
    return room;
}

bool labelFits(const QLabel& label, QString* why) {
    const QString text = label.text();
    if (text.isEmpty()) return true;
    const QRect room = roomOf(label);
    const QFontMetrics metrics(label.font());
    if (label.wordWrap()) {
        for (const QString& word :
             text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
            if (metrics.horizontalAdvance(word) > room.width()) {
                if (why)
                    *why = QStringLiteral("the word \"%1\" is wider than %2 px").arg(word).arg(room.width());
                return false;
            }
        }
        const QRect needed = metrics.boundingRect(QRect(0, 0, room.width(), INT_MAX / 2),
                                                  Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
        if (needed.height() > room.height()) {
            if (why)
                *why = QStringLiteral("its wrapped lines need %1 px of height, it has %2")
                           .arg(needed.height())
                           .arg(room.height());
            return false;
        }
        return true;
    }
    const QRect needed =
        metrics.boundingRect(QRect(0, 0, INT_MAX / 2, INT_MAX / 2), Qt::AlignLeft | Qt::AlignTop, text);
    if (needed.width() > room.width() || metrics.height() > room.height() + 2) {
        if (why)
            *why =
                QStringLiteral("one line needs %1, it has %2")
                    .arg(sizeText(needed.width(), metrics.height()), sizeText(room.width(), room.height()));
        return false;
    }
    return true;
}

bool buttonFits(const QAbstractButton& button, QString* why) {
    const QString text = shownCaption(button.text()).text;
    if (text.isEmpty()) return true;
    const QFontMetrics metrics(button.font());
    int room = button.width() - 4;  // the button's own edge
    if (qobject_cast<const QRadioButton*>(&button)) {
        room = button.width() -
               button.style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, &button) -
               button.style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, &button);
    }
    const int width = metrics.horizontalAdvance(text);
    if (width > room || metrics.height() > button.height() + 2) {
        if (why)
            *why = QStringLiteral("its caption needs %1, it has %2")
                       .arg(sizeText(width, metrics.height()), sizeText(room, button.height()));
        return false;
    }
    return true;
}

bool roomForSeveralLines(const QLabel& label, double designPoints) {
    QFont font = label.font();
    font.setPointSizeF(designPoints);
    return label.contentsRect().height() >= 2 * QFontMetrics(font).lineSpacing();
}

// A one-line text box shows its whole text, except while the user types in it (it scrolls).
bool lineFits(const QLineEdit& line, QString* why) {
    if (line.hasFocus() || line.text().isEmpty()) return true;
    const int room = line.contentsRect().width() - kLineEditPadding;
    const int width = QFontMetrics(line.font()).horizontalAdvance(line.text());
    if (width > room) {
        if (why) *why = QStringLiteral("its text needs %1 px, it has %2").arg(width).arg(room);
        return false;
    }
    return true;
}

}  // namespace

bool captionFits(const QWidget& widget, QString* why) {
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) return labelFits(*label, why);
    if (const auto* line = qobject_cast<const QLineEdit*>(&widget)) return lineFits(*line, why);
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) return buttonFits(*button, why);
    if (const auto* group = qobject_cast<const QGroupBox*>(&widget)) {
        const QString title = shownCaption(group->title()).text;
        const int width = QFontMetrics(group->font()).horizontalAdvance(title);
        if (width > group->width() - 8) {
            if (why)
                *why = QStringLiteral("its title needs %1 px, it has %2").arg(width).arg(group->width() - 8);
            return false;
        }
    }
    return true;
}

void fitCaption(QWidget& widget, double designPoints) {
    if (designPoints <= 0) return;
    if (auto* label = qobject_cast<QLabel*>(&widget)) {
        const bool wrap = roomForSeveralLines(*label, designPoints);
        label->setWordWrap(wrap);
        // A label's lines start at its top, as they always did, whatever lies below them.
        if (wrap) label->setAlignment((label->alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignTop);
    }
    QFont font = widget.font();
    double points = designPoints;
    for (;;) {
        if (font.pointSizeF() != points) {
            font.setPointSizeF(points);
            widget.setFont(font);
        }
        if (points - kStepPoints < kFloorPoints || captionFits(widget)) return;
        points -= kStepPoints;
    }
}

}  // namespace pv::qt
