/*
 * Lays out a master-data page from its model: a bold heading, a form grid of the model's labels
 * and edits three pairs to a row, the navigator buttons and the data grid. The TSheetStamm
 * constructor also adds a vertical splitter with a second grid for the sailors of the open
 * regatta. Edits and buttons get only the model's object names, and bind() ties the widgets to the
 * model through a PageBinder.
 */
#include "ui/MasterPageView.h"

#include "masterdata/MasterSheets.h"
#include "ui/DataGridView.h"
#include "ui/PageBinder.h"
#include "ui/QtText.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace kw::ui {

MasterPageView::MasterPageView(masterdata::MasterSheet& model, QWidget* parent)
    : EntryPageView(parent), model_(model) {
    build(false);
}

MasterPageView::MasterPageView(masterdata::TSheetStamm& model, QWidget* parent)
    : EntryPageView(parent), model_(model) {
    build(true);
}

void MasterPageView::build(bool withEntries) {
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(this);
    heading->setObjectName(q(model_.LblKopf.name()));
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    heading->setFont(bold);
    layout->addWidget(heading);

    auto* box = new QGroupBox(this);
    auto* form = new QGridLayout(box);
    const int perRow = 3;
    // Pair i goes to row i / 3 and column pair i % 3, so edit i = 4 sits in row 1, grid columns 2
    // and 3; labels must have an entry for each edit.
    for (std::size_t i = 0; i < model_.edits.size(); ++i) {
        auto* label = new QLabel(q(model_.labels[i]->caption()), box);
        label->setObjectName(q(model_.labels[i]->name()));
        auto* edit = new QLineEdit(box);
        edit->setObjectName(q(model_.edits[i]->name()));
        label->setBuddy(edit);
        const int row = int(i) / perRow, column = int(i) % perRow;
        form->addWidget(label, row, 2 * column);
        form->addWidget(edit, row, 2 * column + 1);
        // Only the edit columns stretch, so the label columns keep their natural width.
        form->setColumnStretch(2 * column + 1, 1);
    }
    layout->addWidget(box);

    auto* bar = new QWidget(this);
    auto* buttons = new QHBoxLayout(bar);
    buttons->setContentsMargins(0, 0, 0, 0);
    for (page::Button* b :
         {&model_.NavErster, &model_.NavZurueck, &model_.NavWeiter, &model_.NavLetzter, &model_.NavEinfuegen,
          &model_.NavLoeschen, &model_.NavSpeichern, &model_.NavAbbrechen}) {
        auto* button = new QPushButton(bar);
        button->setObjectName(q(b->name()));
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    layout->addWidget(bar);

    if (!withEntries) {
        // Stretch 1 lets the single grid take all the remaining height.
        layout->addWidget(new DataGridView(model_.grid, this), 1);
        return;
    }
    // build(true) is reached only from the TSheetStamm constructor, so model_ is a TSheetStamm and
    // the downcast holds.
    auto& stamm = static_cast<masterdata::TSheetStamm&>(model_);
    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(new DataGridView(model_.grid, split));
    auto* lower = new QWidget(split);
    auto* lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    lowerLayout->addWidget(new QLabel(QString::fromUtf8("Segler der geöffneten Regatta"), lower));
    lowerLayout->addWidget(new DataGridView(stamm.tvStaSegler, lower), 1);
    split->addWidget(lower);
    layout->addWidget(split, 1);
}

void MasterPageView::bind() {
    // Creates the binder over the widgets that build() made in the constructor.
    binder_ = std::make_unique<PageBinder>(this, model_);
}

} // namespace kw::ui
