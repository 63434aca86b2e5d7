#include "qt/movie_background.h"

#include <QFile>
#include <cstdint>

#include "swf/movie_file.h"
#include "swf/tags.h"

namespace pv::qt {

namespace {

constexpr int kSetBackgroundColor = 9;
constexpr std::size_t kTagsLooked = 16;  // the colour comes first in any movie that sets one

}  // namespace

std::optional<QColor> movieBackgroundOf(const QByteArray& movie) {
    const swf::Bytes plain = swf::plainForm(swf::ByteView(
        reinterpret_cast<const std::uint8_t*>(movie.constData()), static_cast<std::size_t>(movie.size())));
    const std::optional<std::size_t> firstTag = swf::firstTagOffset(plain);
    if (!firstTag) return std::nullopt;
    const std::vector<swf::TagSpan> tags = swf::scanTags(plain, *firstTag).tags;
    for (std::size_t i = 0; i < tags.size() && i < kTagsLooked; ++i) {
        const swf::TagSpan& tag = tags[i];
        if (tag.code != kSetBackgroundColor) continue;
        if (tag.end - tag.bodyStart < 3) return std::nullopt;
        return QColor(plain[tag.bodyStart], plain[tag.bodyStart + 1], plain[tag.bodyStart + 2]);
    }
    return std::nullopt;
}

std::optional<QColor> movieBackground(const QString& moviePath) {
    QFile file(moviePath);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return movieBackgroundOf(file.readAll());
}

}  // namespace pv::qt
