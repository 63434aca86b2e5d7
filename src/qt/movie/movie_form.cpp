/*
 * Converts the form read by swf::readMovieForm into the Qt types: each rectangle becomes a QRectF
 * in the same twips and each string a QString, with the fields in the order the reader gave them.
 */
#include "qt/movie/movie_form.h"

#include <QTransform>

#include "swf/movie_form.h"

namespace pv::movie {

namespace {

QRectF rectOf(const swf::TwipsRect& r) {
    return QRectF(QPointF(r.left, r.top), QPointF(r.right, r.bottom));
}

}  // namespace

MovieForm readMovieForm(const swf::Bytes& plainMovie, long frame) {
    const swf::MovieForm read = swf::readMovieForm(plainMovie, frame);
    MovieForm form;
    form.stage = rectOf(read.stage);
    form.version = read.version;
    for (const swf::FormField& f : read.fields) {
        form.fields.push_back({rectOf(f.box), QString::fromStdString(f.variable),
                               QString::fromStdString(f.text), f.fontHeight, f.align, f.multiline, f.wordWrap,
                               f.password, f.html});
    }
    return form;
}

}  // namespace pv::movie
