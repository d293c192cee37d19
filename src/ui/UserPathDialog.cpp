/*
 * Builds the settings-folder dialog: a folder field with a choose button, then the accept and
 * cancel buttons. Each is named for the TUserPath binder, which is created last. run() lets the
 * model fill the dialog through open() before exec() shows it modally.
 */
#include "ui/UserPathDialog.h"

#include "shell/TUserPath.h"
#include "ui/WidgetNames.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kw::ui {

UserPathDialog::UserPathDialog(shell::TUserPath& model, QWidget* parent) : QDialog(parent), model_(model) {
    setObjectName("TUserPath");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QString::fromUtf8("Ordner für die Ini-Dateien:"), this));
    auto* folderRow = new QHBoxLayout;
    auto* edit = named(new QLineEdit(this), "EdOrdner");
    edit->setMinimumWidth(420);
    folderRow->addWidget(edit);
    folderRow->addWidget(named(new QToolButton(this), "BtnOrdnerWahl"));
    layout->addLayout(folderRow);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (const char* name : {"BtnUebernehmen", "BtnAbbrechen"}) {
        auto* button = named(new QPushButton(this), name);
        // With auto-default off, pressing Enter in the folder field does not press either button.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    binder_ = std::make_unique<PageBinder>(this, model_);
}

UserPathDialog::~UserPathDialog() = default;

void UserPathDialog::run() {
    // The model fills the fields before exec() blocks, so the dialog opens showing the current
    // values.
    model_.open();
    exec();
}

} // namespace kw::ui
