/*
 * Builds the entry page: a selector row, then boat and person boxes on the left (weight 3) beside
 * the detail box (weight 2), then a navigator bar and the data grid. Widgets get fixed object
 * names, by which the PageBinder made in bind() connects them to TSheetSegler. The two choice
 * lists are tied to selector_ and primaryClass_, which selectorRow() and detailBox() set. Those
 * calls must therefore stay after the boxes are built.
 */
#include "ui/SeglerPageView.h"

#include "entry/TSheetSegler.h"
#include "ui/DataGridView.h"
#include "ui/FormBuilder.h"
#include "ui/NavigatorBar.h"
#include "ui/PageBinder.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QVBoxLayout>

namespace kw::ui {

SeglerPageView::SeglerPageView(entry::TSheetSegler& model, QWidget* parent)
    : EntryPageView(parent), model_(model) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(selectorRow());
    auto* form = new QWidget(this);
    auto* formLayout = new QHBoxLayout(form);
    formLayout->setContentsMargins(0, 0, 0, 0);
    auto* left = new QVBoxLayout;
    left->addWidget(boatBox());
    left->addWidget(personBox());
    formLayout->addLayout(left, 3);
    formLayout->addWidget(detailBox(), 2);
    layout->addWidget(form);
    layout->addWidget(navigatorBar("NavSe", this));
    // Stretch factor 1 gives the grid the spare height of the page.
    layout->addWidget(new DataGridView(model.tvSegler, this), 1);
    // selector_ was set by selectorRow() a few lines above, and primaryClass_ by detailBox().
    choiceList("LBoxSeKlassen", this, selector_);
    choiceList("LBoxKlWahl", this, primaryClass_);
}

void SeglerPageView::bind() {
    binder_ = std::make_unique<PageBinder>(this, model_);
}

QWidget* SeglerPageView::selectorRow() {
    auto* row = new QWidget(this);
    auto* grid = new QGridLayout(row);
    grid->setContentsMargins(0, 0, 0, 0);
    FormBuilder form(grid);
    selector_ = form.edit("Ed2KlNr", "KlNr", 0, 0, 3);
    selector_->setToolTip(QString::fromUtf8("Klassen-Nr. 1 bis 15 oder \"A\" für alle Klassen; "
                                            "Doppelklick öffnet die Auswahl"));
    auto* name = new QLineEdit(row);
    name->setObjectName("Ed2KlName");
    grid->addWidget(name, 0, 2);
    auto* modes = new QGroupBox(row);
    modes->setObjectName("RGSeModus");
    // The layout is created with modes as its parent, which installs it on the group box. No
    // buttons are added to it here.
    new QHBoxLayout(modes);
    grid->addWidget(modes, 0, 3);
    // Column 2, which holds the class name, takes the spare width.
    grid->setColumnStretch(2, 1);
    return row;
}

QWidget* SeglerPageView::boatBox() {
    auto* box = new QGroupBox(QString::fromUtf8("Boot"), this);
    auto* grid = new QGridLayout(box);
    FormBuilder form(grid);
    form.edit("EdNat", "Nat", 0, 0, 4);
    form.edit("EdSNr", "Segel-&Nr", 0, 1, 10);
    QLabel* yachtLabel = form.label("LblYachtName", "Yacht-Name", 0, 2);
    auto* yacht = new QLineEdit(box);
    yacht->setObjectName("EdYachtName");
    yachtLabel->setBuddy(yacht);
    grid->addWidget(yacht, 0, 5);
    return box;
}

QWidget* SeglerPageView::personBox() {
    auto* box = new QGroupBox(QString::fromUtf8("Steuermann und Crew"), this);
    auto* grid = new QGridLayout(box);
    FormBuilder form(grid);
    // The headings go in row 0 at column f + 1, because column 0 holds the row captions.
    const char* captions[6] = {"Name", "Vorname", "JG", "Geb.-Datum", "Club", "DSV-Nr"};
    QLabel* headings[6];
    for (int f = 0; f < 6; ++f) {
        headings[f] = new QLabel(QString::fromUtf8(captions[f]), box);
        grid->addWidget(headings[f], 0, f + 1);
    }
    const char* rows[6] = {"Steuermann", "Vorschoter", "Vorschoter 2", "Crew 4", "Crew 5", "Crew 6"};
    const char* suffixes[6] = {"Name", "VName", "JG", "JGL", "Club", "DSV"};
    // Widths are counted in 'M' characters, and 0 means no limit. The year field, for example,
    // gets at most three 'M' widths plus 12 pixels.
    const int widths[6] = {0, 0, 3, 9, 8, 5};
    for (int k = 0; k < 6; ++k) {
        for (int f = 0; f < 6; ++f) {
            auto* e = new QLineEdit(box);
            // Each name joins "Ed", the prefix of person k and the field suffix, so the helmsman's
            // year field ends in "JG".
            const std::string name =
                std::string("Ed") + entry::TSheetSegler::kPersonPrefixes[k] + suffixes[f];
            e->setObjectName(QString::fromStdString(name));
            // Column 3 holds the date, which the mask limits to three two-digit groups separated
            // by dots.
            if (f == 3) e->setInputMask("99.99.99");
            if (widths[f] > 0) e->setMaximumWidth(e->fontMetrics().horizontalAdvance('M') * widths[f] + 12);
            grid->addWidget(e, k + 1, f + 1);
            // Each row gets its caption only once, beside its first field.
            if (f == 0) form.captionFor(e, QString::fromUtf8(rows[k]), k + 1, 0);
            // Each heading follows the visibility of the helmsman's field in its column, so hiding
            // a field column also hides its heading.
            if (k == 0) followVisibility(e, headings[f]); // the helmsman's row has every shown field
        }
    }
    return box;
}

QWidget* SeglerPageView::detailBox() {
    auto* box = new QGroupBox(QString::fromUtf8("Boot, Klassen, Meldung"), this);
    auto* grid = new QGridLayout(box);
    FormBuilder form(grid);
    form.edit("EdBoot", "Bootstyp", 0, 0);
    form.edit("EdYstck", "Yst", 0, 1, 4);
    form.edit("EdYstckK", "Y-Korr.", 1, 0, 3);
    form.edit("EdYKGrund", "Grund", 1, 1, 10);
    form.edit("EdILC", "TMF", 2, 0, 7);
    form.edit("EdGPH", "GPH", 2, 1, 7);
    form.edit("EdPLT", "PLT", 3, 0, 7);
    form.edit("EdPLD", "PLD", 3, 1, 7);
    primaryClass_ = form.edit("EdPKl", "PKl", 4, 0, 3);
    auto* secondary = new QWidget(box);
    auto* row = new QHBoxLayout(secondary);
    row->setContentsMargins(0, 0, 0, 0);
    for (int i = 1; i <= 5; ++i) {
        auto* e = new QLineEdit(secondary);
        // The five fields are named EdSK1 to EdSK5.
        e->setObjectName(QString("EdSK%1").arg(i));
        e->setMaximumWidth(40);
        e->setPlaceholderText(QString("SK%1").arg(i));
        row->addWidget(e);
    }
    row->addStretch();
    // Row 4 spans columns 2 and 3, beside the PKl field in the same row.
    grid->addWidget(secondary, 4, 2, 1, 2);
    form.edit("EdQualRg", "Qual-Rg", 5, 0, 4);
    form.edit("EdTeam", "Team", 5, 1, 2);
    form.edit("EdStGeld", "Startgeld", 6, 0, 7);
    form.combo("ComboZArt", "Z-Art", 6, 1);
    form.edit("EdStGeld2", "Nachmeldegeld", 7, 0, 7);
    auto* marks = new QWidget(box);
    auto* markRow = new QHBoxLayout(marks);
    markRow->setContentsMargins(0, 0, 0, 0);
    for (const char* name : {"ChBMeldeKarte", "ChBSegelAnw", "ChBCheckIn"}) {
        auto* c = new QCheckBox(marks);
        c->setObjectName(name);
        markRow->addWidget(c);
    }
    // The three check boxes span all four columns of row 8.
    grid->addWidget(marks, 8, 0, 1, 4);
    return box;
}

} // namespace kw::ui
