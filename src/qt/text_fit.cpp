#include "qt/text_fit.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QWidget>
#include <climits>

#include "qt/captions.h"

namespace pv::qt {

namespace {

constexpr double kFloorPoints = 6.0;
constexpr double kStepPoints = 0.5;

QString sizeText(int width, int height) {
    return QStringLiteral("%1 x %2 px").arg(width).arg(height);
}

bool labelFits(const QLabel& label, QString* why) {
    const QString text = label.text();
    if (text.isEmpty()) return true;
    const QRect room =
        label.contentsRect().adjusted(label.margin(), label.margin(), -label.margin(), -label.margin());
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

}  // namespace

bool captionFits(const QWidget& widget, QString* why) {
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) return labelFits(*label, why);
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
    if (auto* label = qobject_cast<QLabel*>(&widget))
        label->setWordWrap(roomForSeveralLines(*label, designPoints));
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
