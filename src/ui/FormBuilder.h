#pragma once

#include <QGridLayout>
#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace kw::ui {

// Builds the widgets of a form into a grid of label and field columns, each widget named like its
// control in the page model. A label follows the visibility of its field, so a page that hides a
// field hides its caption too.
//
//   FormBuilder form(layout);
//   form.edit("EdKlNr", "&KlNr", 0, 0, 4);        // row 0, column pair 0, four characters wide
class FormBuilder {
public:
    explicit FormBuilder(QGridLayout* layout) : layout_(layout) {}

    // Each puts the label at (row, 2 * column) and the field at (row, 2 * column + 1).
    QLineEdit* edit(const char* name, const QString& caption, int row, int column, int characters = 0,
                    const QString& mask = {});
    QComboBox* combo(const char* name, const QString& caption, int row, int column);
    QSpinBox* spin(const char* name, const QString& caption, int row, int column);
    QCheckBox* check(const char* name, const QString& caption, int row, int column);
    QPlainTextEdit* memo(const char* name, const QString& caption, int row, int column, int columnSpan);
    QLabel* label(const char* name, const QString& caption, int row, int column);

    // A caption in front of a field; it shows while the field does.
    QLabel* captionFor(QWidget* field, const QString& caption, int row, int column);

private:
    void place(QWidget* field, const QString& caption, int row, int column, int span = 1);

    QGridLayout* layout_;
};

// Shows and hides a label (a caption, a column heading) with a field.
void followVisibility(QWidget* field, QLabel* label);

// A choice list that opens over a page, below the field it belongs to.
QListWidget* choiceList(const char* name, QWidget* page, QWidget* below);

} // namespace kw::ui
