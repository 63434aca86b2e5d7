#pragma once

// Text is UTF-8 everywhere in the program. These helpers count and cut by characters (code
// points), never by bytes, so "©" is one character.

#include <string>
#include <string_view>

namespace pv::text {

// Bytes read from an installation file: valid UTF-8 is kept, anything else is read as
// Windows-1252 (the encoding older installations were written in).
std::string decodeFileText(std::string_view bytes);

std::u32string toUtf32(std::string_view utf8);
std::string fromUtf32(std::u32string_view text);
std::string fromCodePoint(char32_t c);

std::size_t length(std::string_view utf8);                                 // characters
std::string left(std::string_view utf8, std::size_t count);                // first count characters
std::string right(std::string_view utf8, std::size_t count);               // last count characters
std::string mid(std::string_view utf8, std::size_t start, std::size_t count);  // 0-based start
char32_t lastChar(std::string_view utf8);                                  // 0 for empty text

// Upper case for ASCII and Latin-1 letters; other characters are kept.
std::string upper(std::string_view utf8);
bool equalsIgnoreCase(std::string_view a, std::string_view b);
bool containsIgnoreCase(std::string_view haystack, std::string_view needle);

bool startsWith(std::string_view s, std::string_view prefix);
bool endsWith(std::string_view s, std::string_view suffix);

}  // namespace pv::text
