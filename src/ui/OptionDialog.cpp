/*
 * Builds the options dialog for a TOption model as four tabs of widgets named after the model's
 * controls, plus OK and Abbrechen buttons, and binds them with a PageBinder. The model drives the
 * logo preview through two hooks set in the constructor: a loader that reads an image file into
 * the preview label, and OnPreviewChanged, which sizes, shows or hides that label. The destructor
 * clears both hooks so the model cannot call into a destroyed dialog. run() opens the model at a
 * page and shows the dialog modally only if the model then reports itself visible.
 */
#include "ui/OptionDialog.h"

#include "shell/Settings.h"
#include "shell/TOption.h"
#include "ui/QtText.h"
#include "ui/WidgetNames.h"
#include "ui/WindowPlacement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kw::ui {

OptionDialog::OptionDialog(shell::TOption& model, QWidget* parent) : QDialog(parent), model_(model) {
    setObjectName("TOption");
    auto* layout = new QVBoxLayout(this);
    auto* tabs = named(new QTabWidget(this), "PgCtrlOption");
    tabs->addTab(clubPage(), q(model_.TabVeranstalter.caption()));
    tabs->addTab(dataPage(), q(model_.TabDaten.caption()));
    tabs->addTab(listPage(), q(model_.TabListen.caption()));
    tabs->addTab(htmlPage(), q(model_.TabHtml.caption()));
    layout->addWidget(tabs);
    layout->addWidget(buttons());
    // preview_ already exists here because listPage() ran above; both hooks use it.
    model_.setPreviewLoader([this](const std::string& file) { return loadPreview(file); });
    model_.OnPreviewChanged = [this] { showPreview(); };
    binder_ = std::make_unique<PageBinder>(this, model_);
    // Applies the model's current preview size and visibility once at start.
    showPreview();
}

OptionDialog::~OptionDialog() {
    model_.OnPreviewChanged = nullptr;
    model_.setPreviewLoader(nullptr);
}

void OptionDialog::run(const std::string& page) {
    model_.open(page);
    // exec() runs only if open() left the model visible; otherwise nothing is shown.
    if (model_.visible()) exec();
}

void OptionDialog::keepPosition(shell::Settings& settings) {
    constexpr const char* kWindowName = "Option";
    const std::string position = settings.values().Fenster[kWindowName];
    // A missing or empty stored position leaves the default placement.
    if (!position.empty()) WindowPlacement::apply(this, position, false);
    // The exit step captures this, so the dialog must still exist when the settings run their exit
    // steps.
    settings.addExitStep([this](shell::ProgramSettings& values) {
        values.Fenster[kWindowName] = WindowPlacement::positionOf(this);
    });
}

QWidget* OptionDialog::clubPage() {
    auto* page = named(new QWidget, "TabVeranstalter");
    auto* form = new QFormLayout(page);
    for (page::Edit* edit : {&model_.EdClubAbk, &model_.EdClubName, &model_.EdClubStrasse, &model_.EdClubOrt,
                             &model_.EdClubTel, &model_.EdClubRevier}) {
        auto* line = named(new QLineEdit(page), edit->name());
        line->setMinimumWidth(320);
        form->addRow(q(edit->caption()), line);
    }
    return page;
}

QWidget* OptionDialog::dataPage() {
    auto* page = named(new QWidget, "TabDaten");
    auto* layout = new QHBoxLayout(page);
    auto* entry = new QGroupBox("Segler-Eingabe", page);
    auto* boxes = new QVBoxLayout(entry);
    for (page::CheckBox* box :
         {&model_.ChBLand, &model_.ChBCheckIn, &model_.ChBMeldeKarte, &model_.ChBSegelAnw})
        boxes->addWidget(named(new QCheckBox(entry), box->name()));
    auto* secondary = new QHBoxLayout;
    secondary->addWidget(new QLabel(q(model_.SpinEdSekWert.caption()), entry));
    secondary->addWidget(named(new QSpinBox(entry), model_.SpinEdSekWert.name()));
    secondary->addStretch();
    boxes->addLayout(secondary);
    for (page::CheckBox* box : {&model_.ChBYachtName, &model_.ChBSchiedsrichter, &model_.ChBYNameListe,
                                &model_.ChBIndYstK, &model_.ChBJGLang, &model_.ChBDSV, &model_.ChBImmerYstick,
                                &model_.ChBBugNr, &model_.ChBBugNrListe, &model_.ChBNmGeld})
        boxes->addWidget(named(new QCheckBox(entry), box->name()));
    layout->addWidget(entry);

    auto* units = new QVBoxLayout;
    units->addWidget(named(new QGroupBox(page), model_.RGrpWind.name()));
    units->addWidget(named(new QGroupBox(page), model_.RGrpBahn.name()));
    auto* factor = new QHBoxLayout;
    factor->addWidget(new QLabel(q(model_.ComboStromFaktor.caption()), page));
    factor->addWidget(named(new QComboBox(page), model_.ComboStromFaktor.name()));
    units->addLayout(factor);
    units->addStretch();
    layout->addLayout(units);
    return page;
}

// Returns an unparented row of a check box, a name field capped at 180 px and a browse button,
// each named as passed; adding it to a layout gives it a parent.
QWidget* OptionDialog::pictureRow(const char* check, const char* edit, const char* button) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(named(new QCheckBox(row), check));
    auto* name = named(new QLineEdit(row), edit);
    name->setMaximumWidth(180);
    layout->addWidget(name);
    layout->addWidget(named(new QPushButton(row), button));
    return row;
}

QWidget* OptionDialog::listPage() {
    auto* page = named(new QWidget, "TabListen");
    auto* layout = new QGridLayout(page);
    layout->addWidget(named(new QGroupBox(page), model_.RGrpNamen.name()), 0, 0);
    layout->addWidget(named(new QGroupBox(page), model_.RGrpSprache.name()), 0, 1);
    layout->addWidget(named(new QCheckBox(page), model_.ChBNamenNeben.name()), 1, 0, 1, 2);
    layout->addWidget(named(new QCheckBox(page), model_.ChBRaender.name()), 2, 0, 1, 2);
    auto* margins = new QHBoxLayout;
    for (page::SpinEdit* spin : {&model_.SpinEdRandOben, &model_.SpinEdRandUnten}) {
        margins->addWidget(new QLabel(q(spin->caption()), page));
        margins->addWidget(named(new QSpinBox(page), spin->name()));
    }
    margins->addStretch();
    layout->addLayout(margins, 3, 0, 1, 2);
    layout->addWidget(pictureRow("ChBGrafik", "EdLogoDatei", "BtnLogoDurchsuchen"), 4, 0, 1, 2);
    auto* logo = new QHBoxLayout;
    logo->addWidget(named(new QGroupBox(page), model_.RGrpGrafikForm.name()));
    preview_ = named(new QLabel(page), "ImgLogo");
    preview_->setFrameStyle(QFrame::Box | QFrame::Plain);
    // Scaled contents stretch the loaded image to whatever size showPreview() fixes.
    preview_->setScaledContents(true);
    logo->addWidget(preview_);
    logo->addStretch();
    layout->addLayout(logo, 5, 0, 1, 2);
    layout->addWidget(pictureRow("ChBWerbeGraf", "EdWerbeDatei", "BtnWerbeDurchsuchen"), 6, 0, 1, 2);
    layout->setRowStretch(7, 1);
    return page;
}

QWidget* OptionDialog::htmlPage() {
    auto* page = named(new QWidget, "TabHtml");
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(named(new QGroupBox(page), model_.RGrpHtmKopf.name()));
    auto* lines = new QGridLayout;
    lines->addWidget(new QLabel("Zeile", page), 0, 0);
    lines->addWidget(new QLabel("Schriftgröße", page), 0, 2);
    // One row for each HTML header line, shown 1-based; ChBHtm and SpinEdHtm need at least
    // kHtmlLines entries.
    for (int i = 0; i < shell::TOption::kHtmlLines; ++i) {
        const auto index = static_cast<std::size_t>(i);
        lines->addWidget(new QLabel(QString::number(i + 1), page), i + 1, 0);
        lines->addWidget(named(new QCheckBox(page), model_.ChBHtm[index]->name()), i + 1, 1);
        lines->addWidget(named(new QSpinBox(page), model_.SpinEdHtm[index]->name()), i + 1, 2);
    }
    layout->addLayout(lines);
    layout->addStretch();
    return page;
}

QWidget* OptionDialog::buttons() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->addStretch();
    for (const char* name : {"BtnOK", "BtnAbbrechen"}) {
        auto* button = named(new QPushButton(row), name);
        button->setAutoDefault(false);
        layout->addWidget(button);
    }
    return row;
}

bool OptionDialog::loadPreview(const std::string& file) {
    QImageReader reader(QString::fromStdString(file));
    // The format is decided from the file's bytes rather than its extension.
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    // On an unreadable or non-image file it returns false, and the previous pixmap stays.
    if (image.isNull()) return false;
    preview_->setPixmap(QPixmap::fromImage(image));
    return true;
}

void OptionDialog::showPreview() {
    const shell::TOption::LogoPreview& p = model_.preview();
    // The size comes from the model even while hidden; hiding also clears the pixmap, so a later
    // show starts without the old image.
    preview_->setFixedSize(p.width, p.height);
    preview_->setVisible(p.visible);
    if (!p.visible) preview_->clear();
}

} // namespace kw::ui
