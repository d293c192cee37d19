/*
 * Builds the kangaroo start dialog for a TKaenguruh model and connects it to the desktop program.
 * KangarooDialog lays out the named fields, the fixed-pitch list and the buttons, and sets
 * ShowModal so the model can open it. KangarooStartSetup owns the model, the font metrics and the
 * dialog, and it fills in the model's callbacks for metrics, list frame, preview, printing and
 * storing settings. It restores and records the window placement and registers ActKaenguruh, which
 * runs the model with the remembered values. ShortcutBeforeFields lets Ctrl+U reach the menu while
 * a text field has focus.
 */
#include "ui/KangarooDialog.h"

#include "lists/Timestamp.h"
#include "platform/Platform.h"
#include "shell/Program.h"
#include "shell/Settings.h"
#include "shell/TMainForm.h"
#include "store/RegattaFileGroup.h"
#include "store/TableLayouts.h"
#include "ui/ListOutput.h"
#include "ui/QtText.h"
#include "ui/TabStopDelegate.h"
#include "ui/WidgetNames.h"
#include "ui/WindowPlacement.h"
#include "ui/render/QtFontMetrics.h"
#include "util/IniFile.h"

#include <QApplication>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace kw::ui {

namespace {

// Where the fields of a list line start, in characters, under the column heading.
const std::vector<int> kListStops = {13, 31, 47, 68, 102};

} // namespace

KangarooDialog::KangarooDialog(kangaroo::TKaenguruh& model, QWidget* parent)
    : QDialog(parent), model_(model) {
    setObjectName(QString::fromStdString(model.name()));
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    auto* layout = new QVBoxLayout(this);

    auto* fields = new QGridLayout;
    const auto caption = [this](const char* text) { return new QLabel(q(text), this); };
    auto* classNo = named(new QLineEdit(this), model.EdUKlNr.name());
    classNo->setFixedWidth(50);
    auto* className = named(new QLineEdit(this), model.EdUKlName.name());
    auto* race = named(new QSpinBox(this), model.SpinUWfNr.name());
    auto* duration = named(new QLineEdit(this), model.EdUWfDauer.name());
    // Each 9 asks for a digit, so the field takes hhmm as "01:30".
    duration->setInputMask("99:99");
    duration->setFixedWidth(70);
    duration->setToolTip(q("Geplante Dauer der Wettfahrt in Stunden und Minuten (hh:mm)"));
    fields->addWidget(caption("KlNr"), 0, 0);
    fields->addWidget(caption("Klassen-Name"), 0, 1);
    fields->addWidget(caption("Wf-Nr"), 0, 2);
    fields->addWidget(caption("Geplante WF-Dauer"), 0, 3);
    fields->addWidget(classNo, 1, 0);
    fields->addWidget(className, 1, 1);
    fields->addWidget(race, 1, 2);
    fields->addWidget(duration, 1, 3);
    fields->setColumnStretch(1, 1);
    layout->addLayout(fields);

    auto* heading = named(new QLabel(this), model.LblUKopf.name());
    heading->setFont(fixed);
    layout->addWidget(heading);
    auto* list = named(new QListWidget(this), model.lbKaenguruh.name());
    list->setFont(fixed);
    // Draws the tab-separated fields of each line at the character columns of kListStops.
    list->setItemDelegate(new TabStopDelegate(kListStops, list));
    // At least 125 characters of the fixed font wide, wider than the last stop at 102, and 320
    // pixels high.
    list->setMinimumSize(QFontMetrics(fixed).horizontalAdvance(QString(125, 'x')), 320);
    layout->addWidget(list, 1);
    auto* note = named(new QLabel(this), model.LaUNullboot.name());
    layout->addWidget(note);

    auto* buttons = new QHBoxLayout;
    for (const page::Button* b : {&model.BtnStart, &model.BtnVorschau, &model.BtnDruck}) {
        auto* button = named(new QPushButton(this), b->name());
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    buttons->addSpacing(20);
    buttons->addWidget(caption("Anzahl Drucklisten"));
    buttons->addWidget(named(new QSpinBox(this), model.SpinUKopie.name()));
    buttons->addStretch();
    auto* close = named(new QPushButton(this), model.BtnCancel.name());
    close->setAutoDefault(false);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    // The model opens the dialog through this callback. The destructor clears it so the model
    // never calls into a deleted dialog.
    model.ShowModal = [this] { exec(); };
    binder_ = std::make_unique<PageBinder>(this, model);
}

KangarooDialog::~KangarooDialog() {
    model_.ShowModal = nullptr;
}

void KangarooDialog::reject() {
    // Same rule as "Schließen": the model is told only while it is open, then Qt closes the
    // window.
    if (model_.visible()) model_.BtnCancelClick();
    QDialog::reject();
}

bool ShortcutBeforeFields::eventFilter(QObject* watched, QEvent* event) {
    // Installed on the application, this filter sees the ShortcutOverride of every widget before
    // the focused field can claim the key. All other events pass on unchanged.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Not handed to the field and not accepted: the shortcut of the command goes ahead.
        if (QKeySequence(key->keyCombination()) == key_) return true;
    }
    return QObject::eventFilter(watched, event);
}

// Members are built in declaration order, so model_ exists before dialog_ takes a reference to it.
KangarooStartSetup::KangarooStartSetup(shell::Program& program, QWidget* parent)
    : program_(program),
      model_(program.data(), program.classParams(), program.platform().messages, program.errors()),
      metrics_(std::make_unique<QtFontMetrics>()), dialog_(std::make_unique<KangarooDialog>(model_, parent)) {
    shell::Settings& settings = program.settings();
    // Each callback captures this. They stay valid because the model is a member and dies with the
    // setup.
    model_.Metrics = [this]() -> const lists::FontMetrics& { return *metrics_; };
    model_.FrameSource = [this] { return program_.listFrame(); };
    model_.ShowPreview = [this](const lists::Document& d, int copies) {
        showListPreview(d, copies, dialog_.get());
    };
    model_.PrintDocument = [this](const lists::Document& d, int copies) {
        printList(d, copies, dialog_.get());
    };
    // The three values go both into the settings in memory and at once into the section
    // "Kaenguruh" of the settings file: the file is loaded, the keys are written and the file is
    // saved.
    model_.OnStoreSettings = [&settings](const kangaroo::TKaenguruh::Remembered& r) {
        shell::ProgramSettings& values = settings.values();
        values.WfDauer = r.WfDauer;
        values.WfNr = r.WfNr;
        values.TagWfDauer = r.TagWfDauer;
        util::IniFile file = util::IniFile::load(settings.folders().settingsIniFile);
        file.writeString("Kaenguruh", "WfDauer", r.WfDauer);
        file.writeInteger("Kaenguruh", "WfNr", r.WfNr);
        file.writeInteger("Kaenguruh", "TagWfDauer", r.TagWfDauer);
        file.save(settings.folders().settingsIniFile);
    };
    const auto& positions = settings.values().Fenster;
    // The position is applied only when a non-empty entry was stored under the dialog's window
    // name.
    if (const auto it = positions.find(kangaroo::TKaenguruh::kWindowName);
        it != positions.end() && !it->second.empty())
        WindowPlacement::apply(dialog_.get(), it->second, true);
    // At exit the dialog's position is recorded, but only while the dialog still exists.
    settings.addExitStep([this](shell::ProgramSettings& values) {
        if (dialog_)
            values.Fenster[kangaroo::TKaenguruh::kWindowName] = WindowPlacement::positionOf(dialog_.get());
    });
    // Parented to the dialog, the filter is deleted with it, and Qt then removes it from the
    // application.
    qApp->installEventFilter(new ShortcutBeforeFields(QKeySequence("Ctrl+U"), dialog_.get()));
    program.mainForm().setOperation("ActKaenguruh", [this, &settings] {
        // If postAll() fails, the list is not made.
        if (!program_.files().postAll()) return;
        const shell::ProgramSettings& values = settings.values();
        model_.execute({values.WfDauer, values.WfNr, values.TagWfDauer});
    });
}

KangarooStartSetup::~KangarooStartSetup() {
    // The operation is removed first so the menu cannot reach a half-destroyed setup. The dialog
    // is destroyed before the model, so its destructor can still clear ShowModal.
    program_.mainForm().setOperation("ActKaenguruh", nullptr);
    dialog_.reset();
}

} // namespace kw::ui
