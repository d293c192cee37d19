/*
 * Places the entry pages in one tab widget, in the order addPage is called. The nth view added is
 * paired with the model's nth page by index, so views must be added in the model's page order.
 * finish() binds the window model only after every tab exists.
 */
#include "ui/EntryWindow.h"

#include "entry/TFormA.h"
#include "ui/EntryKeys.h"
#include "ui/PageBinder.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace kw::ui {

EntryPageView::~EntryPageView() = default;

EntryWindow::EntryWindow(entry::TFormA& model, QWidget* parent) : QWidget(parent), model_(model) {
    setObjectName("TFormA");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("PageControlA");
    layout->addWidget(tabs_);
}

EntryWindow::~EntryWindow() = default;

void EntryWindow::addPage(EntryPageView* page) {
    const std::size_t index = std::size_t(tabs_->count());
    // A view past the end of the model's pages gets no model: no object name, an empty tab caption
    // and no double-click callback.
    page::EntryPage* model = index < model_.pages().size() ? model_.pages()[index] : nullptr;
    // The page's widget carries the page's name, so that F1 finds the page's help section.
    if (model && page->objectName().isEmpty()) page->setObjectName(QString::fromStdString(model->name()));
    tabs_->addTab(page, model ? QString::fromStdString(model->caption()) : QString());
    // bind runs after addTab, as the page binder expects the page to be a tab already.
    page->bind();
    if (model)
        EntryKeys::install(page, [model](const std::string& name) { model->controlDoubleClicked(name); });
}

void EntryWindow::finish() {
    binder_ = std::make_unique<PageBinder>(this, model_);
}

} // namespace kw::ui
