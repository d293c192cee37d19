/*
 * Builds the scoring page as four rows above a string grid. Each control gets the object name of
 * its counterpart in the TSheetWertung model, so the PageBinder that bind() creates can find it.
 * The constructor only creates widgets, and nothing is connected until bind() runs. The class list
 * is made by choiceList for the class-number field and is watched by this view's event filter,
 * which sets its height from the model each time it is shown.
 */
#include "ui/ScoringPageView.h"

#include "entry/TSheetWertung.h"
#include "ui/FormBuilder.h"
#include "ui/PageBinder.h"
#include "ui/QtText.h"
#include "ui/StringGridView.h"
#include "ui/WidgetNames.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace kw::ui {

ScoringPageView::ScoringPageView(entry::TSheetWertung& model, QWidget* parent)
    : EntryPageView(parent), model_(model) {
    setObjectName("TSheetWertung");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(selectorRow());
    layout->addWidget(raceBoxes());
    layout->addWidget(runRow());
    layout->addWidget(detailRow());
    // Stretch factor 1 gives the grid all spare height, and the rows above keep their natural
    // height.
    layout->addWidget(new StringGridView(model.StrGridE, this), 1);
    // classField_ is set inside selectorRow(), which runs earlier in this constructor. Moving this
    // line above it would hand choiceList a null field.
    classList_ = choiceList("lbxWeKlNr", this, classField_);
    classList_->installEventFilter(this);
}

void ScoringPageView::bind() {
    // The binder finds widgets by object name, so it must be made after every widget exists.
    // Assigning a new one destroys the previous binder.
    binder_ = std::make_unique<PageBinder>(this, model_);
}

QWidget* ScoringPageView::selectorRow() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* caption = new QLabel(q("&Klassen-Nr."), row);
    auto* number = named(new QLineEdit(row), model_.EdWeKlNr.name());
    // Room for four digits plus a 12-pixel margin for the frame.
    number->setFixedWidth(number->fontMetrics().horizontalAdvance("0000") + 12);
    number->setToolTip(q("Klassen-Nr. 1 bis 15; Doppelklick öffnet die Auswahl"));
    // The buddy makes the label's mnemonic Alt+K move the focus into the number field.
    caption->setBuddy(number);
    classField_ = number;
    auto* name = named(new QLineEdit(row), model_.EdWeKlName.name());
    name->setMinimumWidth(240);
    layout->addWidget(caption);
    layout->addWidget(number);
    layout->addWidget(name);
    layout->addStretch();
    return row;
}

QWidget* ScoringPageView::raceBoxes() {
    auto* box = new QWidget(this);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* raceCaption = named(new QLabel(box), model_.LblWeWf.name());
    auto* fixingCaption = named(new QLabel(box), model_.LblWeWfF.name());
    // Grid rows: 0 is the race caption, 1 the race boxes, 2 the fixing caption and 3 the fixing
    // boxes. Both captions span all race columns.
    grid->addWidget(raceCaption, 0, 0, 1, scoring::RaceCount);
    grid->addWidget(fixingCaption, 2, 0, 1, scoring::RaceCount);
    // Race w goes into column w - 1, so race 1 sits in column 0.
    for (int w = 1; w <= scoring::RaceCount; ++w) {
        grid->addWidget(named(new QCheckBox(box), model_.raceBox(w).name()), 1, w - 1);
        grid->addWidget(named(new QCheckBox(box), model_.fixingBox(w).name()), 3, w - 1);
    }
    // The first race box is looked up among the children of box by the object name that named()
    // gave it above.
    raceCaption->setBuddy(box->findChild<QCheckBox*>(QString::fromStdString(model_.raceBox(1).name())));
    // Stretching the column after the last race keeps the boxes packed to the left.
    grid->setColumnStretch(scoring::RaceCount, 1);
    return box;
}

QWidget* ScoringPageView::runRow() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* caption = new QLabel(q("Anzahl S&treicher"), row);
    auto* discards = named(new QSpinBox(row), model_.SpinEdWeStreich.name());
    discards->setToolTip(q(entry::TSheetWertung::kDiscardsHint));
    caption->setBuddy(discards);
    layout->addWidget(caption);
    layout->addWidget(discards);
    auto* secondary =
        named(new QGroupBox(QString::fromStdString(model_.GrBoxWe3.caption()), row), model_.GrBoxWe3.name());
    auto* choice = new QVBoxLayout(secondary);
    choice->addWidget(named(new QRadioButton(secondary), model_.RBtnWe1.name()));
    choice->addWidget(named(new QRadioButton(secondary), model_.RBtnWe2.name()));
    layout->addWidget(secondary);
    for (const page::Button* button : {&model_.WeStart, &model_.WeAbbrechen, &model_.WeHilfe}) {
        auto* push = named(new QPushButton(row), button->name());
        // With auto-default off, pressing Enter in a field of the page does not trigger one of
        // these buttons.
        push->setAutoDefault(false);
        layout->addWidget(push);
    }
    layout->addStretch();
    return row;
}

QWidget* ScoringPageView::detailRow() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* details = new QGroupBox(q("Zusätzlich im Ergebnis zeigen"), row);
    auto* boxes = new QHBoxLayout(details);
    for (const page::CheckBox* box :
         {&model_.ChBoxWeClub, &model_.ChBoxWeBoot, &model_.ChBoxWeGesZt, &model_.ChBoxWeBerZt})
        boxes->addWidget(named(new QCheckBox(details), box->name()));
    layout->addWidget(details);
    auto* caption = new QLabel(q("&Hinweis zur Klasse"), row);
    auto* note = named(new QPlainTextEdit(row), model_.MemoKlHinweis.name());
    // Three text lines plus 12 pixels for the frame.
    note->setFixedHeight(note->fontMetrics().height() * 3 + 12);
    caption->setBuddy(note);
    layout->addWidget(caption);
    layout->addWidget(note, 1);
    return row;
}

// The class list is as high as the model says (its place below the class number is set by
// choiceList).
bool ScoringPageView::eventFilter(QObject* watched, QEvent* event) {
    // The height is set again on every Show, so a changed value in the model takes effect the next
    // time the list opens.
    if (watched == classList_ && event->type() == QEvent::Show)
        classList_->setFixedHeight(model_.classListHeight());
    // Every event, including Show, still goes on to the base filter.
    return EntryPageView::eventFilter(watched, event);
}

} // namespace kw::ui
