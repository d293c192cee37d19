#pragma once

#include "lists/Document.h"

#include <QString>

class QPainter;
class QPagedPaintDevice;

namespace kw::ui {

// Draws one page of a laid-out list; `pixelsPerMm` is the device's resolution.
void paintPage(QPainter& painter, const lists::Page& page, double pixelsPerMm);

// Draws every page onto a printer or PDF writer, each page in its orientation; `copies` times the
// whole document. False when the device could not start or take a page.
bool paintDocument(QPagedPaintDevice& device, const lists::Document& document, int copies = 1);

// Writes the document as a PDF file with its fonts embedded. The file appears under its name only
// when it was written completely; false (and `error` says why) otherwise.
bool writePdf(const lists::Document& document, const QString& path, QString& error);

} // namespace kw::ui
