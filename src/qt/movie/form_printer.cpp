/*
 * Builds a printable form from a movie file and paints it onto a printer or a PDF file.
 * readPrintedForm reads the form at a frame, fills its fields with the variables the program set
 * and decodes the stage picture. paintForm fits the stage into a painter's area, draws the picture
 * and lays the texts over it. printForm chooses the output, paints through paintOn and returns the
 * error text that paintOn or the printing path produced.
 */
#include "qt/movie/form_printer.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QMessageBox>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <algorithm>
#include <map>
#include <string>

#include "swf/filled_form.h"

namespace pv::movie {

namespace {

// Flash keeps this much space between a field's edge and its text.
constexpr double kGutterTwips = 40;
// Letter spacing too small to see (device pixels).
constexpr double kNoLigatureSpacing = 0.05;

QRectF rectOf(const swf::TwipsRect& r) {
    return QRectF(QPointF(r.left, r.top), QPointF(r.right, r.bottom));
}

// Returns an empty string when painting worked; a failed begin names the output file, or the
// printer when no file was set. The area is the page's paintable rectangle in device pixels at the
// printer's resolution.
QString paintOn(QPrinter& printer, const PrintedForm& form) {
    QPainter painter;
    if (!painter.begin(&printer)) {
        return printer.outputFileName().isEmpty()
                   ? printer.printerName() + QStringLiteral(": the printer did not take the printed form")
                   : printer.outputFileName() +
                         QStringLiteral(": cannot write the printed form to this file");
    }
    const QRectF area(QPointF(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size());
    paintForm(painter, area, form);
    painter.end();
    return {};
}

// The caller's page orientation and document name stay on the printer; only the format and the
// file change.
QString printPdf(const QString& fileName, const PrintedForm& form, QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(fileName);
    return paintOn(printer, form);
}

}  // namespace

// An unopenable file leaves printed.form default-constructed, and fillForm still runs on it. The
// picture is decoded only for a data:image/ URL with a comma: the base64 after the comma is
// loaded, and a failed decode leaves it null.
PrintedForm readPrintedForm(const QString& moviePath, long frame, const QHash<QString, QString>& values,
                            const QString& picture) {
    PrintedForm printed;
    printed.title = QFileInfo(moviePath).completeBaseName();
    QFile file(moviePath);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray data = file.readAll();
        printed.form = swf::readMovieForm(swf::plainForm(swf::Bytes(data.begin(), data.end())), frame);
    }
    std::map<std::string, std::string> set;
    for (auto it = values.begin(); it != values.end(); ++it)
        set[it.key().toStdString()] = it.value().toStdString();
    swf::fillForm(printed.form, set);
    const qsizetype comma = picture.indexOf(QLatin1Char(','));
    if (picture.startsWith(QLatin1String("data:image/")) && comma > 0)
        printed.picture.loadFromData(QByteArray::fromBase64(picture.mid(comma + 1).toLatin1()));
    return printed;
}

// Fits the stage by the smaller ratio, top-aligned and centred across. Example: stage 12000x9000
// twips, area 4800x6000 px: scale = min(0.4, 0.667) = 0.4, so the target is 4800x3600 px at the
// area's top.
void paintForm(QPainter& painter, const QRectF& area, const PrintedForm& form) {
    const QRectF stage = rectOf(form.form.stage);
    if (stage.width() <= 0 || stage.height() <= 0 || area.isEmpty()) return;
    const double scale = std::min(area.width() / stage.width(), area.height() / stage.height());
    const QRectF target(area.left() + (area.width() - stage.width() * scale) / 2, area.top(),
                        stage.width() * scale, stage.height() * scale);
    const bool pictured = !form.picture.isNull();
    if (pictured) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, form.picture);
    }
    // Over the picture the texts are there to be read by programs, not seen twice.
    painter.setPen(pictured ? QColor(0, 0, 0, 0) : QColor(Qt::black));
    for (const swf::FormField& field : form.form.fields) {
        const QString text = QString::fromStdString(field.text);
        if (text.isEmpty()) continue;
        QFont font(QStringLiteral("Sans Serif"));
        // Fields without a font height use 240 twips; the pixel size never drops below 1.
        const double height = field.fontHeight > 0 ? field.fontHeight : 240;
        font.setPixelSize(std::max(1, static_cast<int>(height * scale)));
        // Any spacing at all keeps ligatures out, so "fi" is read back as two letters.
        font.setLetterSpacing(QFont::AbsoluteSpacing, kNoLigatureSpacing);
        painter.setFont(font);
        // Shrinks the box by the gutter on both sides; a field narrower than twice the gutter gets
        // zero width.
        const QRectF box = rectOf(field.box).adjusted(kGutterTwips, 0, -kGutterTwips, 0);
        const QRectF place(target.left() + (box.left() - stage.left()) * scale,
                           target.top() + (box.top() - stage.top()) * scale,
                           std::max(0.0, box.width()) * scale, box.height() * scale);
        int flags = Qt::AlignTop;
        // align 1 is right and 2 is centre; 0, 3 and any other value fall to left.
        flags |= field.align == 1 ? Qt::AlignRight : field.align == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
        if (field.multiline || field.wordWrap) flags |= Qt::TextWordWrap;
        painter.drawText(place, flags, text);
    }
}

// Landscape only when the stage is wider than tall, so a square or empty stage prints portrait.
// With directPdf no dialog or message box appears; the caller gets the error.
QString printForm(const PrintedForm& form, QWidget* parent, const QString& directPdf) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(form.title);
    const QRectF stage = rectOf(form.form.stage);
    printer.setPageOrientation(stage.width() > stage.height() ? QPageLayout::Landscape
                                                              : QPageLayout::Portrait);

    if (!directPdf.isEmpty()) return printPdf(directPdf, form, printer);

    QString error;
    if (!QPrinterInfo::availablePrinters().isEmpty()) {
        QPrintDialog dialog(&printer, parent);
        if (dialog.exec() != QDialog::Accepted) return {};
        error = paintOn(printer, form);
    } else {
        // Suggests title.pdf, or form.pdf without a title, in the documents folder, or in the home
        // folder when that is missing.
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        const QString suggested = QDir(QDir(documents).exists() ? documents : QDir::homePath())
                                      .filePath((form.title.isEmpty() ? QStringLiteral("form") : form.title) +
                                                QStringLiteral(".pdf"));
        const QString file = QFileDialog::getSaveFileName(parent, QObject::tr("Print to PDF"), suggested,
                                                          QObject::tr("PDF files (*.pdf)"));
        if (file.isEmpty()) return {};
        error = printPdf(file, form, printer);
    }
    if (!error.isEmpty()) QMessageBox::warning(parent, QObject::tr("Print"), error);
    return error;
}

}  // namespace pv::movie
