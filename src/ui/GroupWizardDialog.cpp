/*
 * Builds the group wizard dialog from the TDlgGrup model: a larger bold heading, one panel for
 * each of the kPages pages with that page's choices, and the back, next and cancel buttons.
 * Widgets take the names of their model elements, so the PageBinder made last in the constructor
 * finds every one of them. reject() and runWhileOpen() tie the Qt dialog to the model's visible()
 * state.
 */
#include "ui/GroupWizardDialog.h"

#include "groups/TDlgGrup.h"
#include "ui/PageBinder.h"
#include "ui/QtText.h"
#include "ui/WidgetNames.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace kw::ui {

GroupWizardDialog::GroupWizardDialog(groups::TDlgGrup& model, QWidget* parent)
    : QDialog(parent), model_(model) {
    setObjectName("TDlgGrup");
    setWindowTitle(q(model.caption()));
    setMinimumSize(560, 340);
    auto* layout = new QVBoxLayout(this);
    auto* heading = named(new QLabel(this), model.LblUeberschrift.name());
    QFont font = heading->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.3);
    heading->setFont(font);
    layout->addWidget(heading);
    // Pages are numbered from 1; page() reads Seiten[number - 1], so Seiten must hold at least
    // kPages panels.
    for (int n = 1; n <= groups::TDlgGrup::kPages; ++n)
        layout->addWidget(page(n));
    layout->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (page::Button* b : {&model.BtnZurueck, &model.BtnWeiter, &model.BtnAbbrech}) {
        auto* push = named(new QPushButton(this), b->name());
        push->setAutoDefault(false);
        // "Weiter" is the default button, so Enter moves forward. autoDefault is off on all three
        // so focus does not move the default to another button.
        if (b == &model.BtnWeiter) push->setDefault(true);
        buttons->addWidget(push);
    }
    layout->addLayout(buttons);
    // Created last, once every named child exists.
    binder_ = std::make_unique<PageBinder>(this, model_);
}

GroupWizardDialog::~GroupWizardDialog() = default;

void GroupWizardDialog::reject() {
    // The model is cancelled only while it is still open, so a wizard the model has already closed
    // is not cancelled a second time. The base reject then closes the dialog.
    if (model_.visible()) model_.BtnAbbrechClick();
    QDialog::reject();
}

void GroupWizardDialog::runWhileOpen() {
    // exec() blocks in its own event loop until the dialog closes; with the model closed nothing
    // is shown.
    if (model_.visible()) exec();
}

// The panel of a page: its text and its choices.
QWidget* GroupWizardDialog::page(int number) {
    // Page 1 is Seiten[0].
    page::Panel& panelModel = model_.Seiten[std::size_t(number - 1)];
    auto* panel = named(new QWidget(this), panelModel.name());
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(8, 4, 8, 4);
    auto* text = new QLabel(q(panelModel.caption()), panel);
    text->setWordWrap(true);
    layout->addWidget(text);
    // Both helpers capture layout and panel by reference; they are only called inside this
    // function.
    auto radio = [&](page::RadioButton& b) { layout->addWidget(named(new QRadioButton(panel), b.name())); };
    auto spin = [&](page::SpinEdit& s, const char* caption) {
        auto* row = new QFormLayout;
        row->addRow(QString::fromUtf8(caption), named(new QSpinBox(panel), s.name()));
        layout->addLayout(row);
    };
    // Pages 3, 4, 6 and 8, and any number above 13, get only their text.
    switch (number) {
    case 1:
        radio(model_.RBtnMeander);
        radio(model_.RBtnFest);
        break;
    case 2:
        spin(model_.SpinEdGrZahl, "Anzahl der geplanten Gruppen");
        break;
    case 5:
        for (page::RadioButton& b : model_.RBtnPaar)
            radio(b);
        break;
    case 7:
        layout->addWidget(new QLabel(QString::fromUtf8("Möchten Sie nun"), panel));
        radio(model_.RBtnNeuePaare);
        radio(model_.RBtnNeueEinteilung);
        break;
    case 9:
        spin(model_.SpinEdGoldKl, "Primärklassen-Nr. für Goldgruppe");
        spin(model_.SpinEdSilberKl, "Primärklassen-Nr. für Silbergruppe");
        spin(model_.SpinEdGoldZahl, "Anzahl Boote für Goldgruppe");
        break;
    case 10:
        layout->addWidget(named(new QCheckBox(panel), model_.ChBoxWarnung.name()));
        break;
    case 11:
        radio(model_.RBtnAuto11);
        radio(model_.RBtnManuell11);
        break;
    case 12:
        radio(model_.RBtnAuto12);
        radio(model_.RBtnManuell12);
        break;
    case 13:
        for (page::RadioButton& b : model_.RBtnPaarM)
            radio(b);
        break;
    default:
        break;
    }
    return panel;
}

} // namespace kw::ui
