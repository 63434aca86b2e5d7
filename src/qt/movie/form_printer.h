#pragma once

// Prints the form of a movie that asked to print: the movie's own picture of its stage, fitted
// to the page, with each text field's text laid over it at the field's place as a text layer
// that does not show but can be read (and found) in the printed file. Without a picture the
// texts are printed visibly.

#include <QHash>
#include <QImage>
#include <QRectF>
#include <QString>

#include "swf/movie_form.h"

class QPainter;
class QWidget;

namespace pv::movie {

struct PrintedForm {
    QString title;        // the print job's name, and the suggested file name
    swf::MovieForm form;  // each field's text as printed (see swf::fillForm)
    QImage picture;       // the stage as the movie drew it; null when none was had
};

// The form of the movie file at the frame shown (from 0), filled with values (the movie variables
// the program set); picture: a PNG data URL, or empty.
PrintedForm readPrintedForm(const QString& moviePath, long frame, const QHash<QString, QString>& values,
                            const QString& picture);

// Paints the form into area (device coordinates of the painter), keeping the stage's shape.
void paintForm(QPainter& painter, const QRectF& area, const PrintedForm& form);

// Prints to the PDF file directPdf at once when it is given; otherwise through the print dialog,
// or, with no printer set up, to a PDF file the user chooses. Returns what went wrong (empty when
// printed or when the user cancelled); in the dialog cases the user has been told.
QString printForm(const PrintedForm& form, QWidget* parent, const QString& directPdf = {});

}  // namespace pv::movie
