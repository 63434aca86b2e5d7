// The processes of this user that run a given command, for tests that start outside programs
// through the desktop and must end what they started.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <set>

namespace pv::qt::testing {

inline std::set<int> processesNamed(const QByteArray& command) {
    std::set<int> found;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const int pid = entry.toInt(&number);
        if (!number) continue;
        QFile name(QStringLiteral("/proc/%1/comm").arg(pid));
        if (name.open(QIODevice::ReadOnly) && name.readAll().trimmed() == command) found.insert(pid);
    }
    return found;
}

}  // namespace pv::qt::testing
