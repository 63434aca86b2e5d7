#pragma once

// The form a movie shows: its stage and the text fields on its main timeline at a given frame,
// read from the movie file. Printing puts each field's text at its place on the page.

#include <QRectF>
#include <QString>
#include <vector>

#include "swf/movie_file.h"

namespace pv::movie {

struct FormField {
    QRectF box;             // on the stage, in twips
    QString variable;       // empty for a field bound to none
    QString initialText;    // as the movie file gives it
    double fontHeight = 0;  // twips; 0 when the field names no font
    int align = 0;          // 0 left, 1 right, 2 centre, 3 justify
    bool multiline = false;
    bool wordWrap = false;
    bool password = false;
    bool html = false;
};

struct MovieForm {
    QRectF stage;  // twips
    int version = 0;
    std::vector<FormField> fields;  // in depth order
};

// plainMovie: an uncompressed movie (see swf::plainForm). frame counts from 0; the display list is
// built up to and including it. Fields inside clips are not seen. A broken movie gives what
// could be read before the fault.
MovieForm readMovieForm(const swf::Bytes& plainMovie, long frame);

}  // namespace pv::movie
