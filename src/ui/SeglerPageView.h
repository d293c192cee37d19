#pragma once

#include "ui/EntryWindow.h"

class QGridLayout;

namespace kw::entry {
class TSheetSegler;
}

namespace kw::ui {

// The view of the entry page: class selector and mode buttons, the entry form (boat, persons,
// handicap, classes, office), the navigator, the grid and the two choice lists.
class SeglerPageView : public EntryPageView {
public:
    explicit SeglerPageView(entry::TSheetSegler& model, QWidget* parent = nullptr);
    void bind() override;

private:
    QWidget* selectorRow();
    QWidget* boatBox();
    QWidget* personBox();
    QWidget* detailBox();

    entry::TSheetSegler& model_;
    QWidget* selector_ = nullptr;
    QWidget* primaryClass_ = nullptr;
};

} // namespace kw::ui
