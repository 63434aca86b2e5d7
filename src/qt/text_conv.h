#pragma once

// The core speaks UTF-8 std::string; Qt speaks QString.

#include <QString>
#include <string>

namespace pv::qt {

inline QString toQ(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::string fromQ(const QString& text) {
    return text.toUtf8().toStdString();
}

}  // namespace pv::qt
