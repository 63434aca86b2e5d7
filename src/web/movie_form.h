#pragma once

// The form a print movie shows: its stage and the text fields on its main timeline at a given
// frame, read from the movie file, with the texts the program set. The page lays these texts over
// the movie's picture, so that the printed values are text and not only pixels.

#include <map>
#include <string>
#include <vector>

#include "swf/movie_file.h"

namespace pv::web {

struct TwipsRect {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

struct FormField {
    TwipsRect box;          // on the stage
    std::string variable;   // empty for a field bound to none
    std::string text;       // what it shows: the program's value, else its own text
    double fontHeight = 0;  // twips; 0 when the field names no font
    int align = 0;          // 0 left, 1 right, 2 centre, 3 justify
    bool multiline = false;
    bool wordWrap = false;
    bool password = false;
    bool html = false;
};

struct MovieForm {
    TwipsRect stage;
    int version = 0;
    std::vector<FormField> fields;  // in depth order
};

// plainMovie: an uncompressed movie (see swf::plainForm). frame counts from 0; the display list is
// built up to and including it. Fields inside clips are not seen. A broken movie gives what could
// be read before the fault.
MovieForm readMovieForm(const swf::Bytes& plainMovie, long frame);

// Each field's text from values (the movie variables the program set, by name), as printed:
// markup dropped from HTML fields, line breaks only where the field has lines, masks for passwords.
void fillForm(MovieForm& form, const std::map<std::string, std::string>& values);

}  // namespace pv::web
