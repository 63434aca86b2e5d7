#pragma once

// The background colour a movie file asks for (its SetBackgroundColor tag): what the catalogue
// looks like before any of its movies has drawn.

#include <QColor>
#include <QString>
#include <optional>

namespace pv::qt {

// Nothing when the file cannot be read, is no movie, or sets no background among its first tags.
std::optional<QColor> movieBackground(const QString& moviePath);
std::optional<QColor> movieBackgroundOf(const QByteArray& movie);

}  // namespace pv::qt
