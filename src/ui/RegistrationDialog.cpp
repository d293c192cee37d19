/*
 * Builds the registration import dialog from widgets named after the model's controls: a
 * fixed-font header and field list, a hint, two check boxes and three buttons. A PageBinder is
 * then created over the dialog and the model. The model gets a modal runner that executes the
 * dialog, and the destructor removes that runner again so the model cannot call into a destroyed
 * dialog. keepPosition restores the saved window position and stores it again at exit.
 */
#include "ui/RegistrationDialog.h"

#include "shell/Settings.h"
#include "shell/TMeldeImp.h"
#include "ui/TabStopDelegate.h"
#include "ui/WidgetNames.h"
#include "ui/WindowPlacement.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <string_view>

namespace kw::ui {

RegistrationDialog::RegistrationDialog(shell::TMeldeImp& model, QWidget* parent)
    : QDialog(parent), model_(model) {
    setObjectName("TMeldeImp");
    // A fixed-width font keeps the header and the list columns aligned character by character.
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    auto* layout = new QVBoxLayout(this);
    auto* header = named(new QLabel(this), "LblKopf");
    header->setFont(fixed);
    layout->addWidget(header);
    auto* list = named(new QListWidget(this), "LBoxFelder");
    list->setFont(fixed);
    list->setItemDelegate(new TabStopDelegate({14}, list));
    list->setMinimumSize(420, 360);
    layout->addWidget(list);
    auto* hint = named(new QLabel(this), "LblHinweis");
    hint->setWordWrap(true);
    layout->addWidget(hint);
    layout->addWidget(named(new QCheckBox(this), "ChBPlausi"));
    layout->addWidget(named(new QCheckBox(this), "ChBUTF8"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (const char* name : {"BtnWeiter", "BtnAbbrechen", "BtnIniDatei"}) {
        auto* button = named(new QPushButton(this), name);
        // Auto-default is off for every button, so only BtnWeiter reacts to Enter, whichever
        // button has the focus.
        button->setAutoDefault(false);
        button->setDefault(std::string_view(name) == "BtnWeiter"); // Enter goes on with the import
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    binder_ = std::make_unique<PageBinder>(this, model_);
    model_.setModalRunner([this] {
        // The dialog runs modally only while the model reports it as visible; exec() blocks until
        // it is closed.
        if (model_.visible()) exec();
    });
}

void RegistrationDialog::keepPosition(shell::Settings& settings) {
    constexpr const char* kWindowName = "MeldeImp";
    const std::string position = settings.values().Fenster[kWindowName];
    // An empty entry leaves the dialog where Qt puts it.
    if (!position.empty()) WindowPlacement::apply(this, position, false);
    // At exit the current position is written back under the same window name it was read from.
    settings.addExitStep([this](shell::ProgramSettings& values) {
        values.Fenster[kWindowName] = WindowPlacement::positionOf(this);
    });
}

RegistrationDialog::~RegistrationDialog() {
    // Removes the runner so the model no longer calls exec() on this dialog once it is gone.
    model_.setModalRunner(nullptr);
}

} // namespace kw::ui
