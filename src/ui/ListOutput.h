#pragma once

#include "lists/Document.h"

class QWidget;

namespace kw::ui {

// The preview window of a list: Qt's print preview (pages, zoom, print) with a button that saves
// the list as a PDF file. Modal; returns when it is closed.
void showListPreview(const lists::Document& document, int copies, QWidget* parent);

// The printer dialog with the copy count preset; the list goes to the printer chosen there (a PDF
// file when that is chosen). False when the operator cancelled or the printer refused.
bool printList(const lists::Document& document, int copies, QWidget* parent);

} // namespace kw::ui
