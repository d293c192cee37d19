/*
 * Builds the results page: a header with the class and race fields and command buttons, a class
 * list, a row of labelled entry fields with buttons, two choice lists, and a table. The table is
 * fed by a RowTableModel that asks the page model for its rows, cells and captions. The
 * constructor also creates the finish-order window and the start-time dialog, connects the beep,
 * and installs ResultKeys. bind() creates the PageBinder. After each reset of the table rows,
 * applyColumns sets the column visibility and the current row again from the page model.
 */
#include "ui/ResultsPageView.h"

#include "entry/TSheetErgebnisse.h"
#include "store/DataModule.h"
#include "ui/FinishOrderWindow.h"
#include "ui/PageBinder.h"
#include "ui/ResultKeys.h"
#include "ui/RowTableModel.h"
#include "ui/StartTimeDialog.h"
#include "ui/WidgetNames.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

namespace kw::ui {

namespace {
// Creates a line edit with a width cap. Passing false for focus makes a display field that Tab and
// Enter skip.
QLineEdit* field(QWidget* parent, const char* name, int width, bool focus = true) {
    auto* e = named(new QLineEdit(parent), name);
    e->setMaximumWidth(width);
    if (!focus) e->setFocusPolicy(Qt::NoFocus);
    return e;
}
} // namespace

ResultsPageView::ResultsPageView(entry::TSheetErgebnisse& model, store::DataModule& dm, QWidget* parent)
    : EntryPageView(parent), model_(model), dm_(dm) {
    setObjectName(QString::fromStdString(model.name()));
    // build() must run before ResultKeys::install, because install only watches widgets that
    // already exist.
    build();
    // Both windows are created before install, so any of their widgets that are children of this
    // page are watched too.
    finishOrder_ = new FinishOrderWindow(model.zielEinlauf, dm.view(store::ViewId::SegZE), this);
    startTimes_ = new StartTimeDialog(model.dlgStartZt, this);
    model.OnBeep = [] { QApplication::beep(); };
    ResultKeys::install(this, {[this](const std::string& name) { model_.controlDoubleClicked(name); },
                               [this](const std::string& name) {
                                   // Escape in the search list goes to the page model. Any other
                                   // list, found by its name, is simply hidden.
                                   if (name == "LBoxSuchSNr")
                                       model_.LBoxSuchSNrEscape();
                                   else
                                       findChild<QWidget*>(QString::fromStdString(name))->hide();
                               }});
}

void ResultsPageView::bind() {
    binder_ = std::make_unique<PageBinder>(this, model_);
}

ResultsPageView::~ResultsPageView() {
    // Detaches the beep from the model together with this view.
    model_.OnBeep = nullptr;
}

void ResultsPageView::build() {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildHeader());
    auto* classes = named(new QListWidget(this), "LBoxErgKlassen");
    classes->setMaximumHeight(140);
    layout->addWidget(classes);
    layout->addWidget(buildForm());
    auto* lists = new QHBoxLayout;
    auto* choice = named(new QListWidget(this), "LBoxSuchSNr");
    choice->setMaximumSize(250, 120);
    choice->setToolTip(
        "Den gesuchten Segler wählen. Dies kann mit Mausklick oder mit Pfeil- und Entertaste geschehen.");
    auto* codes = named(new QListWidget(this), "LBoxDNF");
    codes->setMaximumSize(520, 240);
    lists->addWidget(choice);
    lists->addWidget(codes);
    lists->addStretch();
    layout->addLayout(lists);
    layout->addWidget(buildGrid(), 1);
}

// Class and race above the commands of the page: the class name keeps its room in a window of 1024
// pixels.
QWidget* ResultsPageView::buildHeader() {
    auto* box = new QWidget(this);
    auto* rows = new QVBoxLayout(box);
    rows->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel("Klasse", box));
    row->addWidget(field(box, "EdErgKlNr", 45));
    auto* name = field(box, "EdErgKlName", 220, false);
    // The name field is at least as wide as " >> Mehrere Klassen << " plus 12 pixels, so that text
    // always fits.
    name->setMinimumWidth(
        name->fontMetrics().horizontalAdvance(QString::fromUtf8(" >> Mehrere Klassen << ")) + 12);
    row->addWidget(name);
    row->addWidget(new QLabel("Wettfahrt", box));
    row->addWidget(field(box, "EdErgWfNr", 45));
    row->addStretch();
    auto* commands = new QHBoxLayout;
    for (const char* command :
         {"BtnSeglerliste", "BtnZieleinlauf", "BtnLetztesLoeschen", "BtnAlleLoeschen", "BtnStartZeit"}) {
        auto* b = named(new QPushButton(box), command);
        // With no focus on the command buttons, Tab and Enter move only between the entry fields.
        b->setFocusPolicy(Qt::NoFocus);
        commands->addWidget(b);
    }
    commands->addStretch();
    rows->addLayout(row);
    rows->addLayout(commands);
    return box;
}

QWidget* ResultsPageView::buildForm() {
    auto* box = new QWidget(this);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    int column = 0;
    // Each pair puts the label in row 0 and the widget in row 1 of the same column, then moves to
    // the next column. The buddy links the label's mnemonic to the field.
    auto pair = [&](const char* label, QWidget* w) {
        auto* l = named(new QLabel(box), label);
        l->setBuddy(w);
        grid->addWidget(l, 0, column);
        grid->addWidget(w, 1, column++);
    };
    pair("LblSuchSNr", field(box, "EdSuchSNr", 110));
    pair("LblRang", field(box, "EdRang", 50));
    auto* stopped = field(box, "EdZielZeit", 90);
    // The input mask makes this a masked field, so ResultKeys puts the cursor at its start when
    // the field gets the focus.
    stopped->setInputMask("99:99:99");
    pair("LblZielZeit", stopped);
    pair("LblDNF", field(box, "EdDNF", 50));
    auto* points = field(box, "EdWiedGutPk", 60);
    points->setToolTip(QString::fromUtf8(
        "Punkte für Wiedergutmachung (RDG) oder Strafpunkte des gewählten Codes, mit Komma, z.B. 3,5"));
    pair("LblWiedGutPk", points);
    pair("LblAnzZFP", named(new QSpinBox(box), "SpinEdAnzZFP"));
    pair("LblKlStartZt", field(box, "EdKlStartZt", 90, false));
    auto* own = field(box, "EdStartZt", 90);
    own->setInputMask("99:99:99");
    pair("LblStartZt", own);
    pair("LblKlasse", field(box, "EdKlasse", 40, false));
    pair("LblGesegZt", field(box, "EdGesegZt", 90, false));
    // These buttons go in row 1, in the columns after the last field.
    for (const char* name : {"BtnDNC", "BtnDNA", "NavErgSpeichern", "NavErgAbbrechen"}) {
        auto* b = named(new QPushButton(box), name);
        b->setFocusPolicy(Qt::NoFocus);
        grid->addWidget(b, 1, column++);
    }
    // The column after the last button takes the spare width.
    grid->setColumnStretch(column, 1);
    return box;
}

QWidget* ResultsPageView::buildGrid() {
    // The table model is given three functions: the row count, the text of a cell, and the column
    // captions, which are collected from gridColumns each time they are asked for.
    rows_ = new RowTableModel({[this] { return model_.rowCount(); },
                               [this](int row, int column) { return model_.cellText(row, column); },
                               [this] {
                                   std::vector<std::string> captions;
                                   for (const auto& c : model_.gridColumns())
                                       captions.push_back(c.caption);
                                   return captions;
                               }},
                              this);
    rows_->follow(dm_.view(store::ViewId::Seg));
    auto* grid = named(new QTableView(this), "tvErgebnisse");
    grid->setModel(rows_);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Click focus keeps the read-only table out of the Tab order.
    grid->setFocusPolicy(Qt::ClickFocus);
    grid->horizontalHeader()->setStretchLastSection(true);
    connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { model_.tvErgebnisseTitleClick(column); });
    // After every reset, the column visibility and the current row are set again from the page
    // model.
    connect(rows_, &QAbstractItemModel::modelReset, this, [this] { applyColumns(); });
    return grid;
}

// Columns follow the result kinds of the chosen classes; the current row follows the page.
void ResultsPageView::applyColumns() {
    auto* grid = findChild<QTableView*>("tvErgebnisse");
    const auto& columns = model_.gridColumns();
    // Column i of the table corresponds to entry i of gridColumns.
    for (std::size_t i = 0; i < columns.size(); ++i)
        grid->setColumnHidden(int(i), !columns[i].visible);
    const int row = model_.tvErgebnisse.currentRow();
    // A row of -1 or a row past the end leaves the selection as it is.
    if (row >= 0 && row < rows_->rowCount()) {
        // The blocker stops the selection model's signals while the row is set from the model, so
        // nothing is reported back.
        QSignalBlocker block(grid->selectionModel());
        // The index is taken in column 1; for example, row 3 gives index(3, 1).
        grid->setCurrentIndex(rows_->index(row, 1));
        grid->scrollTo(rows_->index(row, 1));
    }
}

} // namespace kw::ui
