#pragma once

// A text box's text as the model holds it (UTF-8, CR LF line breaks, positions in characters)
// and as a Qt editor shows it (UTF-16, LF line breaks in multi-line boxes, positions in units).

#include <QString>
#include <string>

namespace pv::qt {

QString displayText(const std::string& modelText, bool multiLine);
std::string modelText(const QString& displayText, bool multiLine);

int displayPosition(const std::string& modelText, int modelChars, bool multiLine);
int modelPosition(const std::string& modelText, int displayUnits, bool multiLine);

}  // namespace pv::qt
