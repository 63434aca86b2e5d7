#pragma once

// Delimited record input: the fields of a settings or index file read one after another.
//
// A field runs from the reader's position to the next comma or line end (CR LF or LF), which it
// consumes; an empty line is one empty field. Leading blanks (spaces, tabs) are skipped and
// trailing blanks of an unquoted field dropped. A field that starts with a double quote holds
// everything up to the closing quote, commas and blanks included; whatever follows the closing
// quote up to the next comma or line end is passed over. An unclosed quote takes the rest of the
// line. Booleans are written #TRUE# and #FALSE#; integers in decimal with an optional sign.

#include <string>
#include <string_view>

#include "platform/file_error.h"

namespace pv {

// The bytes of a whole file. A missing file, a folder in its place or a file that cannot be read
// is reported as a FileError naming the path.
Result<std::string> readWholeFile(const std::string& path);

class RecordReader {
  public:
    // fileName names the file in error messages; text is the file's decoded text.
    RecordReader(std::string fileName, std::string text);

    // Reads the file at path and decodes it (UTF-8, else Windows-1252).
    static Result<RecordReader> open(const std::string& path);

    // Each read takes one field. `what` describes the field in an error message ("the release
    // version"); when empty, the kind of value expected is named instead.
    Result<std::string> readString(std::string_view what = {});
    Result<bool> readBool(std::string_view what = {});
    Result<int> readInt(int min, int max, std::string_view what = {});

    bool atEnd() const { return pos_ >= text_.size(); }
    const std::string& fileName() const { return fileName_; }
    int fieldsRead() const { return field_; }
    int line() const { return line_; }  // 1-based line of the reader's position

    // An error about the field just read (for checks made by the caller on its content).
    FileError errorAtLastField(std::string expected, std::string found) const;

  private:
    struct RawField {
        std::string_view text;
        bool quoted = false;
    };

    // The next field, or nothing at the end of the text.
    bool next(RawField& field);
    FileError endOfFile(std::string expected) const;

    std::string fileName_;
    std::string text_;
    std::size_t pos_ = 0;
    int line_ = 1;
    int field_ = 0;      // fields read so far
    int fieldLine_ = 0;  // line where the last field started
};

// A field's text as an error message shows what was found: in double quotes and cut short when
// long, or "an empty field".
std::string describeFound(std::string_view text);

}  // namespace pv
