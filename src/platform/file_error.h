#pragma once

// A fault found while reading an installation file, as a value: which file, which field and line,
// what was expected there and what was found instead.

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace pv {

struct FileError {
    std::string file;      // the path as it was opened
    int field = 0;         // 1-based field number; 0 when the fault is the file itself
    int line = 0;          // 1-based line where that field starts
    std::string expected;  // "a whole number from 0 to 500", "a file"
    std::string found;     // "\"abc\"", "the end of the file", "a folder"; may be empty

    // "krf.ini: field 3 (line 3): expected a whole number from 0 to 500, found \"abc\""
    std::string message() const {
        std::string text = file + ": ";
        if (field > 0) text += "field " + std::to_string(field) + " (line " + std::to_string(line) + "): ";
        text += "expected " + expected;
        if (!found.empty()) text += ", found " + found;
        return text;
    }

    friend bool operator==(const FileError&, const FileError&) = default;
};

// Nothing when all went well.
using FileStatus = std::optional<FileError>;

// A value or the fault that stopped it being read.
template <typename T>
class Result {
  public:
    Result(T value) : content_(std::move(value)) {}          // NOLINT: implicit by design
    Result(FileError error) : content_(std::move(error)) {}  // NOLINT: implicit by design

    bool ok() const { return content_.index() == 0; }
    explicit operator bool() const { return ok(); }

    // Only when ok().
    const T& value() const& { return std::get<0>(content_); }
    T& value() & { return std::get<0>(content_); }
    T&& value() && { return std::get<0>(std::move(content_)); }
    const T& operator*() const& { return value(); }
    T& operator*() & { return value(); }
    const T* operator->() const { return &value(); }
    T* operator->() { return &value(); }

    // Only when !ok().
    const FileError& error() const { return std::get<1>(content_); }

  private:
    std::variant<T, FileError> content_;
};

}  // namespace pv
