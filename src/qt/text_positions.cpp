#include "qt/text_positions.h"

#include <vector>

#include "qt/text_conv.h"

namespace pv::qt {

namespace {

// Per model character: how many display units it takes (0 for the CR of a CR LF pair).
std::vector<int> unitsPerChar(const std::string& model, bool multiLine) {
    const std::u32string chars = toQ(model).toStdU32String();
    std::vector<int> units;
    units.reserve(chars.size());
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i];
        if (multiLine && c == U'\r' && i + 1 < chars.size() && chars[i + 1] == U'\n') {
            units.push_back(0);
        } else {
            units.push_back(c > 0xFFFF ? 2 : 1);
        }
    }
    return units;
}

}  // namespace

QString displayText(const std::string& model, bool multiLine) {
    QString text = toQ(model);
    if (multiLine) text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

std::string modelText(const QString& display, bool multiLine) {
    if (!multiLine) return fromQ(display);
    QString text = display;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return fromQ(text);
}

int displayPosition(const std::string& model, int modelChars, bool multiLine) {
    const std::vector<int> units = unitsPerChar(model, multiLine);
    int position = 0;
    for (int i = 0; i < modelChars && i < static_cast<int>(units.size()); ++i)
        position += units[static_cast<std::size_t>(i)];
    return position;
}

int modelPosition(const std::string& model, int displayUnits, bool multiLine) {
    const std::vector<int> units = unitsPerChar(model, multiLine);
    int position = 0;
    int seen = 0;
    for (int u : units) {
        if (seen >= displayUnits) break;
        seen += u;
        ++position;
    }
    return position;
}

}  // namespace pv::qt
