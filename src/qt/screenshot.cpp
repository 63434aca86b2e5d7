#include "qt/screenshot.h"

#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <iostream>

#include "qt/text_conv.h"

namespace pv::qt {

void saveScreenshotWhenSettled(QWidget& window, const std::string& file, std::function<void(bool)> done,
                               int settleMs) {
    QPointer<QWidget> target(&window);
    QTimer::singleShot(settleMs, &window, [target, file, done = std::move(done)] {
        bool saved = false;
        if (target && target->isVisible()) {
            const QPixmap picture = target->grab();
            saved = !picture.isNull() && picture.save(toQ(file), "PNG");
        }
        if (!saved) std::cerr << "partvane: could not save the screenshot to " << file << "\n";
        done(saved);
    });
}

}  // namespace pv::qt
