/*
 * Shows the finish-order candidates in a tool window that stays on top without taking the keyboard
 * from the results page. A RowTableModel reads rows, cells and captions from the model, follows
 * the candidates view and is reloaded each time the model calls OnShowWindow. Row and header
 * clicks go straight to the model. The first show places the window beside the result grid's name
 * columns unless a stored position was applied. Closing the window ends the mode through
 * BtnEndeClick.
 */
#include "ui/FinishOrderWindow.h"

#include "entry/TSeglerWahlZE.h"
#include "ui/RowTableModel.h"
#include "ui/WindowPlacement.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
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

    // The table model asks the page model for its row count, its cell texts and its column
    // captions.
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
    // The grid takes neither focus nor selection, so clicks only report a row while typing stays
    // on the results page.
    grid->setFocusPolicy(Qt::NoFocus);
    grid->verticalHeader()->setVisible(false);
    grid->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(grid);
    // Only the row goes to the model; the clicked column is ignored.
    connect(grid, &QTableView::clicked, this,
            [this](const QModelIndex& index) { model_.rowClicked(index.row()); });
    connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { model_.titleClicked(column); });
    // A reset can change what the columns show, so hidden columns are set again from the model's
    // visible flags after each one.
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

    // Placement happens on the first show only, unless a stored position already set placed_.
    // Activating the page afterwards hands the keyboard back to the results page.
    model.OnShowWindow = [this] {
        rows_->reload();
        QWidget* page = parentWidget() ? parentWidget()->window() : nullptr;
        if (page && !placed_) {
            placed_ = true;
            placeBesideNames(page);
        }
        show();
        raise();
        if (page) page->activateWindow();
    };
    binder_ = std::make_unique<PageBinder>(this, model);
    applyColumns();
}

FinishOrderWindow::~FinishOrderWindow() {
    // Clears the callback so the model cannot call into a destroyed window.
    model_.OnShowWindow = nullptr;
}

void FinishOrderWindow::setStoredPosition(const std::string& position) {
    // An empty position leaves placed_ false, so the first show places the window beside the
    // names.
    if (position.empty()) return;
    WindowPlacement::apply(this, position, true);
    placed_ = true;
}

// First shown below the result form, to the right of the result grid's name columns when the
// screen leaves room for it there (the operator reads the names while clicking boats), else at
// the right edge of the program's window.
void FinishOrderWindow::placeBesideNames(QWidget* page) {
    const QRect frame = page->geometry();
    const int top = frame.top() + 240;
    auto* grid = parentWidget()->findChild<QTableView*>("tvErgebnisse");
    int namesEnd = -1;
    // namesEnd becomes the right edge, in viewport pixels, of the rightmost visible name column: a
    // column at 180 that is 120 wide gives 300.
    for (int c = 0; grid && grid->model() && c < grid->model()->columnCount(); ++c) {
        const QString caption = grid->model()->headerData(c, Qt::Horizontal).toString();
        if (!grid->isColumnHidden(c) && (caption.contains("Name") || caption.contains("Vorname")))
            namesEnd = std::max(namesEnd, grid->columnViewportPosition(c) + grid->columnWidth(c));
    }
    const QRect screen = page->screen() ? page->screen()->availableGeometry() : frame;
    if (namesEnd >= 0) {
        const int left = grid->viewport()->mapToGlobal(QPoint(namesEnd, 0)).x() + 10;
        // With the screen's right edge at 1919 and left at 1500 there are 419 pixels, which is at
        // least 320, so a 520-wide window shrinks to 419. With fewer than 320 pixels the fallback
        // below is used.
        if (screen.right() - left >= kNarrowest) {
            resize(std::min(width(), screen.right() - left), height());
            move(left, top);
            return;
        }
    }
    // Sits 10 pixels in from the frame's right edge, but never left of the frame: a frame spanning
    // 0 to 1279 with a 520-wide window gives x = 749.
    move(std::max(frame.left(), frame.right() - width() - 10), top);
}

void FinishOrderWindow::applyColumns() {
    auto* grid = findChild<QTableView*>("tvSeglerWahl");
    const auto& columns = model_.columns();
    // Only as many columns as the model lists are touched, and each is hidden by its index.
    for (std::size_t i = 0; i < columns.size(); ++i)
        grid->setColumnHidden(int(i), !columns[i].visible);
}

// Closing the window ends the finishing-order mode like "Ende".
void FinishOrderWindow::closeEvent(QCloseEvent* event) {
    // Calls BtnEndeClick only while the model is visible, so closing after the mode has ended does
    // not end it a second time.
    if (model_.visible()) model_.BtnEndeClick();
    event->accept();
}

} // namespace kw::ui
