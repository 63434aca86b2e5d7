#pragma once

// A control's caption as the classic controls show it: "&&" is one ampersand, a single "&" marks
// the next character as the access key and is not shown.

#include <QChar>
#include <QString>

namespace pv::qt {

struct ShownCaption {
    QString text;     // what is drawn
    QChar accessKey;  // null when the caption has none
};

ShownCaption shownCaption(const QString& caption);

}  // namespace pv::qt
