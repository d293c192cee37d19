/*
 * Builds the widgets of the print page for the TSheetDrucken model. They are a bold heading, a row
 * of group boxes for the list choice, three columns (fields, option groups, remark and
 * description) and a row of buttons. Each widget gets its model control's name through named(), so
 * the PageBinder made in bind() can find it. bind therefore has to be called after the constructor
 * has built every widget. Most captions and states then come from the model through the binder.
 */
#include "ui/PrintPageView.h"

#include "lists/TSheetDrucken.h"
#include "ui/FormBuilder.h"
#include "ui/PageBinder.h"
#include "ui/QtText.h"
#include "ui/WidgetNames.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace kw::ui {

PrintPageView::PrintPageView(lists::TSheetDrucken& model, QWidget* parent)
    : EntryPageView(parent), model_(model) {
    // With this object name, a control of that name is matched to the view itself by the binder.
    setObjectName("TSheetDrucken");
    auto* layout = new QVBoxLayout(this);
    auto* heading = named(new QLabel(this), model_.LblDrUeberschrift.name());
    QFont font = heading->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.2);
    heading->setFont(font);
    // The binder's label update writes the model caption here again, so this text matters only
    // until binding.
    heading->setText(QString::fromStdString(model_.LblDrUeberschrift.caption()));
    layout->addWidget(heading);
    layout->addWidget(listChoice());
    auto* lower = new QHBoxLayout;
    lower->addWidget(fields());
    lower->addWidget(optionGroups());
    // The remark and description column takes the spare width, and the lower row takes the spare
    // height.
    lower->addWidget(remarkAndDescription(), 1);
    layout->addLayout(lower, 1);
    layout->addWidget(buttons());
}

// The PageBinder throws std::logic_error if a control of the model has no widget of its name or
// one that does not fit.
void PrintPageView::bind() {
    binder_ = std::make_unique<PageBinder>(this, model_);
}

QWidget* PrintPageView::listChoice() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // The group box starts empty; the binder makes its radio buttons from the group's lines.
    layout->addWidget(named(new QGroupBox(row), model_.RGrpDrAuswahl.name()));
    // One equally stretched group box for each radio group in RGrpDrListe.
    for (const page::RadioGroup& group : model_.RGrpDrListe)
        layout->addWidget(named(new QGroupBox(row), group.name()), 1);
    return row;
}

QWidget* PrintPageView::fields() {
    auto* box = new QWidget(this);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    FormBuilder form(grid);
    form.edit(model_.EdDrKlNr.name().c_str(), q("&Kl-Nr"), 0, 0, 4)
        ->setToolTip(q("Klassen-Nr. 1 bis 15, oder M für mehrere Klassen"));
    form.edit(model_.EdDrKlName.name().c_str(), q("Klassen-Name"), 1, 0, 24);
    form.edit(model_.EdDrWfNr.name().c_str(), q("&Wf-Nr"), 2, 0, 3);
    form.spin(model_.SpinEdDrKop.name().c_str(), q("Ko&pien"), 3, 0);
    form.combo(model_.CbDrErg.name().c_str(), q("&Ergebnis"), 4, 0);
    form.combo(model_.CbDrSeg.name().c_str(), q("Segler dr&ucken"), 5, 0);
    form.combo(model_.CbDrSpalt.name().c_str(), q("&Spalten"), 6, 0);
    form.spin(model_.SpinEdDrLeerZ.name().c_str(), q("&Leerzeilen"), 7, 0);
    form.spin(model_.SpinEdDrBoote.name().c_str(), q("Max. Anzahl Boote für Zieleinlauf"), 8, 0);
    form.spin(model_.SpinEdTeamStreich.name().c_str(), q("Streicher für Teamwertung"), 9, 0);
    // The stretch below the last row keeps rows 0 to 9 at the top.
    grid->setRowStretch(10, 1);
    return box;
}

QWidget* PrintPageView::optionGroups() {
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* end = named(new QGroupBox(column), model_.GrBoxDrEnde.name());
    auto* endLayout = new QVBoxLayout(end);
    for (const page::CheckBox* box : {&model_.CbDrWind, &model_.CbDrWfZeit, &model_.CbDrRegHinweis})
        endLayout->addWidget(named(new QCheckBox(end), box->name()));
    layout->addWidget(end);
    auto* of = named(new QGroupBox(column), model_.GrBoxDrVon.name());
    auto* ofLayout = new QVBoxLayout(of);
    for (const page::RadioButton* b :
         {&model_.RbDrClubName, &model_.RbDrBoot, &model_.RbDrYstK, &model_.RbDrORC})
        ofLayout->addWidget(named(new QRadioButton(of), b->name()));
    layout->addWidget(of);
    auto* boats = named(new QGroupBox(column), model_.GrBoxDrBoote.name());
    auto* boatsLayout = new QGridLayout(boats);
    // The first two radio buttons span both columns; the third shares its row with the count spin
    // box.
    boatsLayout->addWidget(named(new QRadioButton(boats), model_.RBtnDrAlleBoote.name()), 0, 0, 1, 2);
    boatsLayout->addWidget(named(new QRadioButton(boats), model_.RBtnDrErstesDrittel.name()), 1, 0, 1, 2);
    boatsLayout->addWidget(named(new QRadioButton(boats), model_.RBtnDrErsteBoote.name()), 2, 0);
    boatsLayout->addWidget(named(new QSpinBox(boats), model_.SpinEdDrAnzahl.name()), 2, 1);
    layout->addWidget(boats);
    layout->addWidget(named(new QCheckBox(column), model_.CbDrSiegEhr.name()));
    layout->addWidget(named(new QCheckBox(column), model_.CbDrPresse.name()));
    layout->addStretch();
    return column;
}

QWidget* PrintPageView::remarkAndDescription() {
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* remark = named(new QGroupBox(column), model_.PanelDrHinweis.name());
    remark->setTitle(QString::fromStdString(model_.PanelDrHinweis.caption()));
    auto* remarkLayout = new QGridLayout(remark);
    auto* memo = named(new QPlainTextEdit(remark), model_.MemoDrHinweis.name());
    // Four text lines high, plus 12 pixels for the frame and margins.
    memo->setFixedHeight(memo->fontMetrics().height() * 4 + 12);
    remarkLayout->addWidget(memo, 0, 0, 1, 3);
    // i puts the two buttons in columns 0 and 1; column 2 takes the stretch, so they stay on the
    // left.
    for (int i = 0; const page::Button* button : {&model_.BtnDrHinweisOk, &model_.BtnDrHinweisAbbr}) {
        auto* push = named(new QPushButton(remark), button->name());
        // Off so that, in a dialog, Enter does not press this button.
        push->setAutoDefault(false);
        remarkLayout->addWidget(push, 1, i++);
    }
    remarkLayout->setColumnStretch(2, 1);
    layout->addWidget(remark);
    // This label carries no control name and is not bound; as the buddy of the description, its
    // mnemonic moves the focus there.
    auto* caption = new QLabel(QString::fromStdString(model_.Description.caption()), column);
    auto* description = named(new QPlainTextEdit(column), model_.Description.name());
    caption->setBuddy(description);
    layout->addWidget(caption);
    layout->addWidget(description, 1);
    return column;
}

QWidget* PrintPageView::buttons() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (const page::Button* button :
         {&model_.BtnDrVorschau, &model_.BtnDrDrucken, &model_.BtnDrTextDatei, &model_.BtnDrHtmlDatei}) {
        auto* push = named(new QPushButton(row), button->name());
        push->setAutoDefault(false);
        layout->addWidget(push);
    }
    // The stretch keeps the buttons on the left.
    layout->addStretch();
    return row;
}

} // namespace kw::ui
