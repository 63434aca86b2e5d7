/*
 * Strips the ampersand marks from a caption in one pass, keeping the text that is drawn and the
 * first marked character.
 */
#include "qt/captions.h"

namespace pv::qt {

ShownCaption shownCaption(const QString& caption) {
    ShownCaption shown;
    shown.text.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const QChar c = caption[i];
        if (c != QLatin1Char('&')) {
            shown.text += c;
            continue;
        }
        if (i + 1 >= caption.size()) break;  // a trailing "&" marks nothing
        const QChar next = caption[++i];
        // Only the first mark sets the key; "&&" only adds a shown "&".
        if (next != QLatin1Char('&') && shown.accessKey.isNull()) shown.accessKey = next;
        shown.text += next;
    }
    return shown;
}

}  // namespace pv::qt
