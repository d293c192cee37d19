#pragma once

#include "lists/Document.h"

#include <QSize>
#include <QString>

#include <string>

class QWidget;

namespace kw::ui {

// The preview window of a list: Qt's print preview (pages, zoom, print) with a button that saves
// the list as a PDF file, whose dialog proposes `proposedPdf`. Modal; returns when it is closed.
void showListPreview(const lists::Document& document, int copies, QWidget* parent,
                     const std::string& proposedPdf = {});

// The size the preview opens with: fits the screen of `parent` (or the primary screen).
QSize previewSize(const QWidget* parent);

// The printer dialog with the copy count preset; the list goes to the printer chosen there (a PDF
// file when that is chosen). False when the operator cancelled or the printer refused. Where the
// system's print dialog takes only printers set up on the computer (Windows) and there is none, the
// operator is told so (noPrinterMessage) and nothing is printed.
bool printList(const lists::Document& document, int copies, QWidget* parent);
QString noPrinterMessage();

} // namespace kw::ui
