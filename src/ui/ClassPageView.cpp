/*
 * Builds the class page from three group boxes, the class navigator and the class grid, stacked in
 * one column. FormBuilder places each field, and every widget gets an object name that matches a
 * control of the TSheetKlassen model. No values are set here: bind() later creates the PageBinder
 * over this view and the model, and the data grid is bound under its grid's name. The caller must
 * run bind() only after the view is a tab of the entry window.
 */
#include "ui/ClassPageView.h"

#include "entry/TSheetKlassen.h"
#include "ui/DataGridView.h"
#include "ui/FormBuilder.h"
#include "ui/NavigatorBar.h"
#include "ui/PageBinder.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kw::ui {

ClassPageView::ClassPageView(entry::TSheetKlassen& model, QWidget* parent)
    : EntryPageView(parent), model_(model) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(headerBox());
    layout->addWidget(remarkPanel());
    layout->addWidget(classBox());
    layout->addWidget(navigatorBar("NavKl", this));
    // Stretch factor 1 gives the class grid all the height the boxes above leave; the other
    // widgets keep their preferred height.
    layout->addWidget(new DataGridView(model.tvKlassen, this), 1);
}

void ClassPageView::bind() {
    binder_ = std::make_unique<PageBinder>(this, model_);
}

QWidget* ClassPageView::headerBox() {
    auto* box = new QGroupBox(QString::fromUtf8("Regatta"), this);
    auto* grid = new QGridLayout(box);
    FormBuilder form(grid);
    form.edit("EdRegName", QString::fromUtf8("Name der &Veranstaltung"), 0, 0);
    form.edit("EdRegDatum", QString::fromUtf8("D&atum"), 0, 1, 18);
    form.edit("EdWfLeiter", QString::fromUtf8("&Wettfahrt-Leiter / Lizenz-Nr."), 1, 0);
    QLabel* juryLabel =
        form.label("LblSchiedsrName", QString::fromUtf8("&Obm. Schiedsgerichts / Lizenz-Nr."), 1, 1);
    // The jury field is not made with form.edit: FormBuilder makes only its label, and the edit
    // goes into grid column 3 by hand. setBuddy makes the label's Alt+O shortcut move the focus to
    // that edit.
    auto* jury = new QLineEdit;
    jury->setObjectName("EdSchiedsrName");
    juryLabel->setBuddy(jury);
    grid->addWidget(jury, 1, 3);
    // Spare width goes to columns 1 and 3 in the ratio 2:1, so the event name field grows faster
    // than the jury field.
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(3, 1);
    return box;
}

QWidget* ClassPageView::remarkPanel() {
    auto* box = new QGroupBox(QString::fromUtf8("Regatta-Bemerkung"), this);
    box->setObjectName("PanelRegBemerk");
    auto* grid = new QGridLayout(box);
    FormBuilder form(grid);
    // The memo has no caption of its own because the group box title names it. Its OK button sits
    // beside it in grid column 2.
    form.memo("MemoRegBemerk", {}, 0, 0, 1);
    auto* ok = new QPushButton("OK", box);
    ok->setObjectName("BtnRegBemerkOK");
    grid->addWidget(ok, 0, 2);
    return box;
}

QWidget* ClassPageView::classBox() {
    auto* box = new QGroupBox(QString::fromUtf8("Klasse"), this);
    auto* grid = new QGridLayout(box);
    FormBuilder form(grid);
    form.edit("EdKlNr", "KlNr", 0, 0, 3);
    form.edit("EdKlName", "Klassen-Name", 0, 1, 25);
    form.combo("Combo_WArt", "Wertungs-Art", 0, 2);
    form.combo("Combo_EArt", "Ergebnis-Art", 0, 3);
    form.combo("ComboPSyst", "Pkt-Syst", 1, 0);
    form.edit("EdQFakt", "RL-F", 1, 1, 6);
    form.spin("ComboMsch", "Msch", 1, 2);
    form.combo("ComboPriSek", "P / S", 1, 3);
    auto* marks = new QWidget(box);
    auto* row = new QHBoxLayout(marks);
    row->setContentsMargins(0, 0, 0, 0);
    // Each pair is the object name and the caption of one flag checkbox. They share one row
    // widget, so their spacing does not depend on the grid's columns.
    const std::pair<const char*, const char*> boxes[] = {{"CheckEditRLWert", "RL-W"},
                                                         {"CheckEditJahrg", "Jahrg"},
                                                         {"CheckEditTeamW", "Team-W"},
                                                         {"CheckEditGRWert", "GR-W"},
                                                         {"CheckEditMeister", "MO-F"}};
    for (const auto& [name, caption] : boxes) {
        auto* c = new QCheckBox(QString::fromUtf8(caption), marks);
        c->setObjectName(name);
        row->addWidget(c);
    }
    row->addStretch();
    // The row of flags starts at grid row 2, column 1, and spans seven columns.
    grid->addWidget(marks, 2, 1, 1, 7);
    return box;
}

} // namespace kw::ui
