/*
 * Gives the core the screen, today's date, a single-instance lock and the user's regional settings
 * from the system locale. corePattern rewrites Qt date formats into the core's smaller pattern
 * language, and userSettingsFrom applies it to both date formats alongside the separators and
 * month names; the environment reads these once on construction.
 */
#include "qt/environment.h"

#include <QDate>
#include <QDir>
#include <QGuiApplication>
#include <QLockFile>
#include <QScreen>
#include <QStandardPaths>
#include <algorithm>
#include <cmath>

#include "qt/text_conv.h"

namespace pv::qt {

namespace {

bool isPatternLetter(QChar c) {
    return c == QLatin1Char('d') || c == QLatin1Char('M') || c == QLatin1Char('y');
}

}  // namespace

std::string corePattern(const QString& format) {
    QString out;
    qsizetype i = 0;
    bool skipSeparator = false;
    // skipSeparator is set by a weekday field and cleared only by another field or quoted text, so
    // every separator after a weekday is dropped; e.g. "dddd, d MMMM yyyy" gives "d MMMM yyyy".
    while (i < format.size()) {
        const QChar c = format[i];
        if (c == QLatin1Char('\'')) {
            const qsizetype end = format.indexOf(QLatin1Char('\''), i + 1);
            if (end == i + 1) {  // '' is a quote mark
                out += c;
                i += 2;
                continue;
            }
            // An unclosed quote takes the rest of the format as literal text.
            const QString literal = format.mid(i + 1, end < 0 ? -1 : end - i - 1);
            // The core has no quoting: pattern letters in literal text would be read as fields.
            for (QChar l : literal) {
                if (!isPatternLetter(l)) out += l;
            }
            i = end < 0 ? format.size() : end + 1;
            skipSeparator = false;
            continue;
        }
        qsizetype run = 1;
        while (i + run < format.size() && format[i + run] == c) ++run;
        if (c == QLatin1Char('d')) {
            if (run >= 3) {
                skipSeparator = true;  // weekday name
            } else {
                out += QString(run, c);
                skipSeparator = false;
            }
        } else if (c == QLatin1Char('M')) {
            // Runs longer than four are cut to MMMM, the longest the core knows.
            out += QString(std::min<qsizetype>(run, 4), c);
            skipSeparator = false;
        } else if (c == QLatin1Char('y')) {
            // Any year run but two becomes yyyy; e.g. "y" or "yyy" gives the four-digit form.
            out += run == 2 ? QStringLiteral("yy") : QStringLiteral("yyyy");
            skipSeparator = false;
        } else if (!skipSeparator) {
            out += QString(run, c);
        }
        i += run;
    }
    // Only whitespace at the ends is trimmed; other separators left beside a dropped weekday stay.
    return fromQ(out.trimmed());
}

UserSettings userSettingsFrom(const QLocale& locale) {
    UserSettings settings;
    settings.numbers.decimalSeparator = fromQ(locale.decimalPoint());
    settings.numbers.groupingSeparator = fromQ(locale.groupSeparator());
    settings.shortDatePattern = corePattern(locale.dateFormat(QLocale::ShortFormat));
    settings.longDatePattern = corePattern(locale.dateFormat(QLocale::LongFormat));
    for (int month = 1; month <= 12; ++month) {
        const auto slot = static_cast<std::size_t>(month - 1);
        settings.monthNames[slot] = fromQ(locale.monthName(month, QLocale::LongFormat));
        settings.monthAbbreviations[slot] = fromQ(locale.monthName(month, QLocale::ShortFormat));
    }
    return settings;
}

// An empty lockFile means the default path; the locale is read once here, so later changes to the
// system settings are not seen.
QtEnvironment::QtEnvironment(std::string lockFile)
    : lockPath_(lockFile.empty() ? defaultLockFile() : std::move(lockFile)),
      settings_(userSettingsFrom(QLocale::system())) {}

QtEnvironment::~QtEnvironment() = default;

std::string QtEnvironment::defaultLockFile() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    // Without a runtime folder the lock goes in the temporary folder.
    if (folder.isEmpty()) folder = QDir::tempPath();
    return fromQ(folder + QStringLiteral("/partvane.lock"));
}

ScreenMetrics QtEnvironment::screen() {
    ScreenMetrics metrics;
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize size = screen->size();
        metrics.widthPixels = size.width();
        metrics.heightPixels = size.height();
        metrics.pixelsPerInch = static_cast<int>(std::lround(screen->logicalDotsPerInchX()));
        // A non-positive reading falls back to 96; without a primary screen the ScreenMetrics
        // defaults stay.
        if (metrics.pixelsPerInch <= 0) metrics.pixelsPerInch = 96;
    }
    return metrics;
}

bool QtEnvironment::anotherInstanceRunning() {
    // Repeated calls while this copy holds the lock answer false without touching the file.
    if (lock_ && lock_->isLocked()) return false;  // this copy holds it
    lock_ = std::make_unique<QLockFile>(toQ(lockPath_));
    // A lock is stale only when the copy that took it is gone, however long it has run.
    lock_->setStaleLockTime(0);
    // A zero timeout makes the try return at once instead of waiting for the other copy.
    if (lock_->tryLock(0)) return false;
    // A lock that cannot even be written (no runtime folder) refuses nobody.
    return lock_->error() == QLockFile::LockFailedError;
}

CalendarDate QtEnvironment::today() {
    const QDate date = QDate::currentDate();
    return CalendarDate{date.year(), date.month(), date.day()};
}

}  // namespace pv::qt
