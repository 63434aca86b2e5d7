#pragma once

// The screen, the copies of the program that run, today's date and the user's settings.

#include <QLocale>
#include <QString>
#include <memory>
#include <string>

#include "platform/desktop.h"

class QLockFile;

namespace pv::qt {

// A date format of the user's settings in the core's pattern letters (d, dd, M, MM, MMM, MMMM,
// yy, yyyy): quoted text stays literal and the weekday names, which the core does not write,
// are dropped with the separator that follows them.
std::string corePattern(const QString& qtDateFormat);

UserSettings userSettingsFrom(const QLocale& locale);

class QtEnvironment final : public Environment {
  public:
    // lockFile: the file that marks a running copy (in the user's runtime folder by default).
    explicit QtEnvironment(std::string lockFile = {});
    ~QtEnvironment() override;

    ScreenMetrics screen() override;
    bool anotherInstanceRunning() override;
    CalendarDate today() override;
    const UserSettings& userSettings() override { return settings_; }

    static std::string defaultLockFile();

  private:
    std::string lockPath_;
    std::unique_ptr<QLockFile> lock_;
    UserSettings settings_;
};

}  // namespace pv::qt
