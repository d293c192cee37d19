#include "ui/FinishOrderWindow.h"

#include "entry/TSeglerWahlZE.h"
#include "ui/RowTableModel.h"
#include "ui/WindowPlacement.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace kw::ui {

FinishOrderWindow::FinishOrderWindow(entry::TSeglerWahlZE& model, store::View& candidates, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), model_(model) {
    setObjectName(QString::fromStdString(model.name()));
    // The keyboard stays on the results page: typing there records boats while this window is open.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    auto* layout = new QVBoxLayout(this);
    auto* hint = new QLabel(this);
    hint->setObjectName("LblHinweis");
    hint->setWordWrap(true);
    layout->addWidget(hint);

    rows_ = new RowTableModel({[&model] { return model.rowCount(); },
                               [&model](int row, int column) { return model.cellText(row, column); },
                               [&model] {
                                   std::vector<std::string> captions;
                                   for (const auto& c : model.columns())
                                       captions.push_back(c.caption);
                                   return captions;
                               }},
                              this);
    rows_->follow(candidates);
    auto* grid = new QTableView(this);
    grid->setObjectName("tvSeglerWahl");
    grid->setModel(rows_);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setFocusPolicy(Qt::NoFocus);
    grid->verticalHeader()->setVisible(false);
    grid->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(grid);
    connect(grid, &QTableView::clicked, this,
            [this](const QModelIndex& index) { model_.rowClicked(index.row()); });
    connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { model_.titleClicked(column); });
    connect(rows_, &QAbstractItemModel::modelReset, this, [this] { applyColumns(); });

    auto* buttons = new QHBoxLayout;
    auto* end = new QPushButton(this);
    end->setObjectName("BtnEnde");
    end->setFocusPolicy(Qt::NoFocus);
    end->setToolTip("Beendet die Eingabe nach Ziel-Einlauf und kehrt zur Eingabe nach Segler-Liste zurück.");
    buttons->addStretch();
    buttons->addWidget(end);
    buttons->addStretch();
    layout->addLayout(buttons);
    resize(520, 600);

    model.OnShowWindow = [this] {
        rows_->reload();
        QWidget* page = parentWidget() ? parentWidget()->window() : nullptr;
        if (page && !placed_) {
            // First shown at the right edge of the program's window, below the result form.
            placed_ = true;
            const QRect frame = page->geometry();
            move(std::max(frame.left(), frame.right() - width() - 10), frame.top() + 240);
        }
        show();
        raise();
        if (page) page->activateWindow();
    };
    binder_ = std::make_unique<PageBinder>(this, model);
    applyColumns();
}

FinishOrderWindow::~FinishOrderWindow() {
    model_.OnShowWindow = nullptr;
}

void FinishOrderWindow::setStoredPosition(const std::string& position) {
    if (position.empty()) return;
    WindowPlacement::apply(this, position, true);
    placed_ = true;
}

void FinishOrderWindow::applyColumns() {
    auto* grid = findChild<QTableView*>("tvSeglerWahl");
    const auto& columns = model_.columns();
    for (std::size_t i = 0; i < columns.size(); ++i)
        grid->setColumnHidden(int(i), !columns[i].visible);
}

// Closing the window ends the finishing-order mode like "Ende".
void FinishOrderWindow::closeEvent(QCloseEvent* event) {
    if (model_.visible()) model_.BtnEndeClick();
    event->accept();
}

} // namespace kw::ui
