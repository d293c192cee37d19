#pragma once

#include "ui/PageBinder.h"

#include <QWidget>

#include <memory>
#include <string>

namespace kw::entry {
class TSeglerWahlZE;
}
namespace kw::store {
class View;
}

namespace kw::ui {

class RowTableModel;

// The view of the finish-order window: always on top beside the results page, the candidates in a
// read-only grid that records a boat with a left click, "Ende" centred below.
class FinishOrderWindow : public QWidget {
public:
    FinishOrderWindow(entry::TSeglerWahlZE& model, store::View& candidates, QWidget* parent = nullptr);
    ~FinishOrderWindow() override;

    // The position kept under "SeglerWahlZE" in section "Fenster"; none places the window beside the
    // page when it is first shown.
    void setStoredPosition(const std::string& position);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    static constexpr int kNarrowest = 320; // pixels the candidate grid needs for sail number and names
    void applyColumns();
    void placeBesideNames(QWidget* page);

    entry::TSeglerWahlZE& model_;
    RowTableModel* rows_;
    bool placed_ = false;
    std::unique_ptr<PageBinder> binder_;
};

} // namespace kw::ui
