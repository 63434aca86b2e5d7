#include "qt/movie_background.h"

#include <QFile>
#include <QtEndian>

namespace pv::qt {

namespace {

constexpr int kSetBackgroundColor = 9;
constexpr int kEnd = 0;
constexpr int kTagsLooked = 16;  // the colour comes first in any movie that sets one

// The movie's body after its 8-byte header, uncompressed.
std::optional<QByteArray> body(const QByteArray& movie) {
    if (movie.size() < 8) return std::nullopt;
    const QByteArray signature = movie.left(3);
    if (signature == "FWS") return movie.mid(8);
    if (signature != "CWS") return std::nullopt;
    // qUncompress wants the length up front, big-endian.
    const quint32 length = qFromLittleEndian<quint32>(movie.constData() + 4);
    if (length <= 8) return std::nullopt;
    QByteArray framed(4, '\0');
    qToBigEndian<quint32>(length - 8, framed.data());
    framed += movie.mid(8);
    QByteArray out = qUncompress(framed);
    if (out.isEmpty()) return std::nullopt;
    return out;
}

}  // namespace

std::optional<QColor> movieBackgroundOf(const QByteArray& movie) {
    const std::optional<QByteArray> data = body(movie);
    if (!data || data->isEmpty()) return std::nullopt;
    const auto* bytes = reinterpret_cast<const unsigned char*>(data->constData());
    const qsizetype size = data->size();
    // The stage rectangle: five bits giving the width of four fields, then the frame rate and count.
    const int bits = bytes[0] >> 3;
    qsizetype at = (5 + 4 * bits + 7) / 8 + 4;
    for (int tag = 0; tag < kTagsLooked && at + 2 <= size; ++tag) {
        const quint16 head = qFromLittleEndian<quint16>(bytes + at);
        at += 2;
        const int code = head >> 6;
        qsizetype length = head & 0x3f;
        if (length == 0x3f) {
            if (at + 4 > size) return std::nullopt;
            length = qFromLittleEndian<quint32>(bytes + at);
            at += 4;
        }
        if (code == kEnd) return std::nullopt;
        if (code == kSetBackgroundColor) {
            if (length < 3 || at + 3 > size) return std::nullopt;
            return QColor(bytes[at], bytes[at + 1], bytes[at + 2]);
        }
        if (length > size - at) return std::nullopt;
        at += length;
    }
    return std::nullopt;
}

std::optional<QColor> movieBackground(const QString& moviePath) {
    QFile file(moviePath);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return movieBackgroundOf(file.readAll());
}

}  // namespace pv::qt
