/*
 * Builds the start-time dialog with fifteen label and masked-field rows and the OK and cancel
 * buttons. It then ties the dialog to the TDlgStartZt model: the model's ShowModal callback runs
 * exec(), and the destructor clears that callback so the model cannot call into a destroyed
 * dialog. The binder is created only after all named widgets exist.
 */
#include "ui/StartTimeDialog.h"

#include "entry/TDlgStartZt.h"
#include "ui/ResultKeys.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kw::ui {

StartTimeDialog::StartTimeDialog(entry::TDlgStartZt& model, QWidget* parent)
    : QDialog(parent), model_(model) {
    setObjectName(QString::fromStdString(model.name()));
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(this);
    title->setObjectName("LblTitel");
    title->setToolTip(
        "Startuhrzeit oder bei Stoppuhr den Zeitversatz eingeben. Zeitversatz ist die Differenz in "
        "Minuten zwischen dem Start der Stoppuhr und dem Startschuss der Klasse.");
    layout->addWidget(title);
    auto* rows = new QGridLayout;
    // Class n goes into grid row n - 1, with names running from LblKl1 and EdStartZt1 to LblKl15
    // and EdStartZt15.
    for (int n = 1; n <= 15; ++n) {
        auto* label = new QLabel(this);
        label->setObjectName(QString("LblKl%1").arg(n));
        auto* field = new QLineEdit(this);
        field->setObjectName(QString("EdStartZt%1").arg(n));
        // In a Qt input mask, '9' requires a digit, so each field takes three two-digit groups
        // separated by colons.
        field->setInputMask("99:99:99");
        field->setMaximumWidth(90);
        rows->addWidget(label, n - 1, 0);
        rows->addWidget(field, n - 1, 1);
    }
    layout->addLayout(rows);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(this);
    ok->setObjectName("BtnOK");
    ok->setToolTip("Eingegebene Werte übernehmen.");
    auto* cancel = new QPushButton(this);
    cancel->setObjectName("BtnAbbrechen");
    cancel->setToolTip("Eingegebene Werte und Änderungen verwerfen.");
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    // exec() blocks until the dialog is closed, so whatever the model runs after ShowModal sees
    // the entered values.
    model.ShowModal = [this] { exec(); };
    binder_ = std::make_unique<PageBinder>(this, model);
    ResultKeys::install(this, {});
}

StartTimeDialog::~StartTimeDialog() {
    model_.ShowModal = nullptr;
}

} // namespace kw::ui
