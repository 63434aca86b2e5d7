#include "platform/record_reader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/text.h"

namespace pv {

namespace {

// Far beyond any real installation file, yet small enough to read whole.
constexpr std::uintmax_t kLargestFile = 64 * 1024 * 1024;

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trimTrailingBlanks(std::string_view s) {
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// The first of three characters at or after `from`, or npos. A plain loop: the library's
// find_first_of calls memchr on the set once per byte, which dominates reading a large index.
std::size_t findFirstOf(std::string_view s, std::size_t from, char a, char b, char c) {
    for (std::size_t i = from; i < s.size(); ++i) {
        const char ch = s[i];
        if (ch == a || ch == b || ch == c) return i;
    }
    return std::string_view::npos;
}

// The closing quote of a field whose text starts at `from`, or the line end that cuts an unclosed
// one short, whichever comes first; npos when neither does. Searched a character at a time
// (memchr), since quoted fields hold most of a large index's bytes.
std::size_t closingQuoteOrLineEnd(std::string_view s, std::size_t from) {
    const std::size_t quote = s.find('"', from);
    const std::string_view inside =
        s.substr(from, (quote == std::string_view::npos ? s.size() : quote) - from);
    const std::size_t lineEnd = std::min(inside.find('\r'), inside.find('\n'));
    return lineEnd == std::string_view::npos ? quote : from + lineEnd;
}

std::string expectedText(std::string_view what, const std::string& kind) {
    if (what.empty()) return kind;
    return std::string(what) + " (" + kind + ")";
}

std::optional<int> parseInt(std::string_view s, int min, int max) {
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    long long value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    if (value < min || value > max) return std::nullopt;
    return static_cast<int>(value);
}

}  // namespace

std::string describeFound(std::string_view text) {
    constexpr std::size_t kShown = 40;
    if (text.empty()) return "an empty field";
    const std::u32string shown = text::toUtf32(text::left(text, kShown));
    std::string out = "\"";
    for (const char32_t c : shown) {
        // Control characters are written as codes: raw, they would garble or drive the terminal
        // that shows the message.
        if (c < 0x20 || (c >= 0x7f && c <= 0x9f)) {
            char code[8];
            std::snprintf(code, sizeof code, c < 0x80 ? "\\x%02X" : "\\u%04X", static_cast<unsigned>(c));
            out += code;
        } else {
            out += text::fromCodePoint(c);
        }
    }
    return out + (text::length(text) > kShown ? "...\"" : "\"");
}

Result<std::string> readWholeFile(const std::string& path) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(status)) return FileError{path, 0, 0, "a file", "nothing at that path"};
    if (std::filesystem::is_directory(status)) return FileError{path, 0, 0, "a file", "a folder"};
    // A pipe would block the start and a device could be endless.
    if (!std::filesystem::is_regular_file(status)) {
        return FileError{path, 0, 0, "a file", "a device, pipe or other special file"};
    }
    const auto tooLarge = [&path](std::uintmax_t size) {
        return FileError{path, 0, 0,
                         "a file of at most " + std::to_string(kLargestFile / (1024 * 1024)) + " MB",
                         "one of " + std::to_string(size) + " bytes"};
    };
    std::string bytes;
    if (const auto size = std::filesystem::file_size(path, ec); !ec) {
        if (size > kLargestFile) return tooLarge(size);
        bytes.reserve(size);
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return FileError{path, 0, 0, "a readable file", "one that cannot be opened"};
    // In blocks: a character at a time costs more than everything else at start-up.
    std::array<char, 65536> block;
    while (in.read(block.data(), block.size()) || in.gcount() > 0) {
        bytes.append(block.data(), static_cast<std::size_t>(in.gcount()));
        if (bytes.size() > kLargestFile) return tooLarge(bytes.size());  // it grew while being read
    }
    if (in.bad()) return FileError{path, 0, 0, "a readable file", "a read error"};
    return bytes;
}

RecordReader::RecordReader(std::string fileName, std::string text)
    : fileName_(std::move(fileName)), text_(std::move(text)) {}

Result<RecordReader> RecordReader::open(const std::string& path) {
    Result<std::string> bytes = readWholeFile(path);
    if (!bytes) return bytes.error();
    return RecordReader(path, text::decodeFileText(*bytes));
}

bool RecordReader::next(RawField& field) {
    if (atEnd()) return false;
    ++field_;
    const std::string_view all = text_;
    while (pos_ < all.size() && isBlank(all[pos_])) ++pos_;
    fieldLine_ = line_;

    std::size_t delimiter = 0;
    if (pos_ < all.size() && all[pos_] == '"') {
        const std::size_t start = pos_ + 1;
        const std::size_t close = closingQuoteOrLineEnd(all, start);
        if (close == std::string_view::npos || all[close] != '"') {
            field = {all.substr(start, (close == std::string_view::npos ? all.size() : close) - start), true};
            delimiter = close == std::string_view::npos ? all.size() : close;
        } else {
            field = {all.substr(start, close - start), true};
            delimiter = findFirstOf(all, close + 1, ',', '\r', '\n');
        }
    } else {
        delimiter = findFirstOf(all, pos_, ',', '\r', '\n');
        const std::size_t end = delimiter == std::string_view::npos ? all.size() : delimiter;
        field = {trimTrailingBlanks(all.substr(pos_, end - pos_)), false};
    }

    if (delimiter == std::string_view::npos || delimiter >= all.size()) {
        pos_ = all.size();
    } else if (all[delimiter] == ',') {
        pos_ = delimiter + 1;
    } else {
        // CR LF, LF, or a lone CR: one line end.
        pos_ = delimiter + 1;
        if (all[delimiter] == '\r' && pos_ < all.size() && all[pos_] == '\n') ++pos_;
        ++line_;
    }
    return true;
}

FileError RecordReader::endOfFile(std::string expected) const {
    return FileError{fileName_, field_ + 1, line_, std::move(expected), "the end of the file"};
}

FileError RecordReader::errorAtLastField(std::string expected, std::string found) const {
    return FileError{fileName_, field_, fieldLine_, std::move(expected), std::move(found)};
}

Result<std::string> RecordReader::readString(std::string_view what) {
    RawField field;
    if (!next(field)) return endOfFile(what.empty() ? "a text" : std::string(what));
    return std::string(field.text);
}

Result<bool> RecordReader::readBool(std::string_view what) {
    const std::string expected = expectedText(what, "#TRUE# or #FALSE#");
    RawField field;
    if (!next(field)) return endOfFile(expected);
    if (!field.quoted) {
        if (text::equalsIgnoreCase(field.text, "#TRUE#")) return true;
        if (text::equalsIgnoreCase(field.text, "#FALSE#")) return false;
    }
    return errorAtLastField(expected, describeFound(field.text));
}

Result<int> RecordReader::readInt(int min, int max, std::string_view what) {
    const std::string expected =
        expectedText(what, "a whole number from " + std::to_string(min) + " to " + std::to_string(max));
    RawField field;
    if (!next(field)) return endOfFile(expected);
    if (const auto value = parseInt(trimTrailingBlanks(field.text), min, max)) return *value;
    return errorAtLastField(expected, describeFound(field.text));
}

}  // namespace pv
