/*
 * Builds the group page's widgets from the TSheetGruppen model: a bold heading, six buttons in a
 * grid, the entry grid and the group wizard dialog. Each widget takes the name of its model
 * element. bind() later hands the page to a PageBinder and hooks the three start buttons so that
 * the wizard runs after them.
 */
#include "ui/GroupPageView.h"

#include "groups/TSheetGruppen.h"
#include "ui/DataGridView.h"
#include "ui/GroupWizardDialog.h"
#include "ui/PageBinder.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kw::ui {

GroupPageView::GroupPageView(groups::TSheetGruppen& model, QWidget* parent)
    : EntryPageView(parent), model_(model) {
    setObjectName("TSheetGruppen");
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(this);
    heading->setObjectName(QString::fromStdString(model.LblGrUeberschrift.name()));
    QFont font = heading->font();
    font.setBold(true);
    heading->setFont(font);
    layout->addWidget(heading);
    auto* buttons = new QGridLayout;
    const page::Button* placed[] = {&model.BtnAnfang,     &model.BtnGrNeu,          &model.BtnFinal,
                                    &model.BtnManualDone, &model.BtnRandomizeQuali, &model.BtnReset};
    // The six buttons fill a three-column grid: index i goes to row i / 3 and column i % 3, so
    // BtnRandomizeQuali (i = 4) lands in row 1, column 1.
    for (int i = 0; i < 6; ++i) {
        auto* push = new QPushButton(this);
        push->setObjectName(QString::fromStdString(placed[i]->name()));
        push->setAutoDefault(false);
        buttons->addWidget(push, i / 3, i % 3);
    }
    layout->addLayout(buttons);
    // The stretch factor of 1 gives the grid all spare height below the heading and buttons.
    layout->addWidget(new DataGridView(model.tvGruppen, this), 1);
    // The wizard is parented to the page, so Qt deletes it with the view.
    wizard_ = new GroupWizardDialog(model.wizard(), this);
}

GroupPageView::~GroupPageView() = default;

void GroupPageView::bind() {
    // The binder is made before the connections below. Qt calls a signal's slots in the order they
    // were connected, so any click handling it connects runs before the wizard is started. Buttons
    // that findChild cannot find by name are skipped.
    binder_ = std::make_unique<PageBinder>(this, model_);
    // After the model has handled a start button, the wizard runs while it is open.
    for (const page::Button* start : {&model_.BtnAnfang, &model_.BtnGrNeu, &model_.BtnFinal})
        if (auto* push = findChild<QPushButton*>(QString::fromStdString(start->name())))
            connect(push, &QPushButton::clicked, wizard_, [this] { wizard_->runWhileOpen(); });
}

} // namespace kw::ui
