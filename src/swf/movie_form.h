#pragma once

// The form a movie shows: its stage and the text fields on its main timeline at a given frame,
// read from the movie file. Printing puts each field's text at its place on the page.

#include <string>
#include <vector>

#include "swf/movie_file.h"

namespace pv::swf {

struct TwipsRect {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

struct FormField {
    TwipsRect box;          // on the stage
    std::string variable;   // empty for a field bound to none
    std::string text;       // as the movie file gives it, in UTF-8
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

// plainMovie: an uncompressed movie (see plainForm). frame counts from 0; the display list is
// built up to and including it. Fields inside clips are not seen. A broken movie gives what could
// be read before the fault.
MovieForm readMovieForm(const swf::Bytes& plainMovie, long frame);

}  // namespace pv::swf
