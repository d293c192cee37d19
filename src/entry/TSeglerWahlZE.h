#pragma once

#include "page/Button.h"
#include "page/Grid.h"
#include "page/Label.h"
#include "page/Page.h"

#include <functional>
#include <string>
#include <vector>

namespace kw::store {
class DataModule;
class View;
} // namespace kw::store

namespace kw::entry {

// The finish-order window ("Seglerwahl für Zieleinlauf"): the boats of the chosen classes that have
// no result yet (the candidates, position number 3000), always on top beside the results page. A
// left click records the boat as the next finisher; "Ende" leaves the finishing-order mode.
//
//   TSeglerWahlZE window(dm);
//   window.OnRecord = [&](const std::string& key) { page.recordClickedBoat(key); };
//   window.refresh();
class TSeglerWahlZE : public page::Page {
public:
    static constexpr const char* kWindowName = "SeglerWahlZE"; // its position in section "Fenster"
    // The error number of writing the sort keys of the bow-number order.
    static constexpr int kBowSortError = 226;

    struct Column {
        std::string field;
        std::string caption;
        bool visible = true;
    };

    page::Label LblHinweis{"LblHinweis"};
    page::Grid tvSeglerWahl{"tvSeglerWahl"};
    page::Button BtnEnde{"BtnEnde"};

    explicit TSeglerWahlZE(store::DataModule& dm);

    // The columns by the options of the regatta: nationality, and yacht name or bow number.
    void setOptions(bool nationality, bool yachtName, bool bowNumber);
    const std::vector<Column>& columns() const { return columns_; }

    // The candidate list was changed: the rows follow it (in the header order chosen last).
    void refresh();
    int rowCount() const {
        ensureRows();
        return static_cast<int>(rows_.size());
    }
    std::string cellText(int row, int column) const;
    std::string keyAt(int row) const;
    // Incremented by every change of rows or columns, so the view knows when to redraw.
    int generation() const { return generation_; }

    // The operator clicked a boat with the left button, or a column header.
    void rowClicked(int row);
    void titleClicked(int column);
    void BtnEndeClick() { fire(OnEnde); }

    // The window appears beside the results page, or goes.
    void showWindow();
    void hideWindow() { close(); }
    // Set by the view: the window is to be shown now.
    std::function<void()> OnShowWindow;

    // The page records the boat of this key.
    std::function<void(const std::string& key)> OnRecord;
    // "Ende" or closing the window.
    std::function<void()> OnEnde;
    // Runs a step that writes the candidates under its error number; false when it failed (the
    // failure has been reported). Without it the step runs unguarded.
    std::function<bool(int number, const std::function<void()>& step)> RunGuarded;

private:
    enum class Order { Key, YachtName, BowNumber };
    void sortRows() const;
    // The rows follow the candidate list also when it changed without a refresh (a grid may ask
    // in between): a list of another length is read again.
    void ensureRows() const;
    void writeBowSortKeys();

    store::DataModule& dm_;
    std::vector<Column> columns_;
    mutable std::vector<int> rows_; // shown row -> row of the candidate view
    Order order_ = Order::Key;
    bool descending_ = false;
    bool sorted_ = false;
    int generation_ = 0;
};

} // namespace kw::entry
