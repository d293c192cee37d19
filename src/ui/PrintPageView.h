#pragma once

#include "ui/EntryWindow.h"

namespace kw::lists {
class TSheetDrucken;
}

namespace kw::ui {

// The view of the print page: the list groups and their entries, the class and race fields, the
// options of the lower panel, the class remark, the description and the buttons.
class PrintPageView : public EntryPageView {
public:
    explicit PrintPageView(lists::TSheetDrucken& model, QWidget* parent = nullptr);
    void bind() override;

private:
    QWidget* listChoice();
    QWidget* fields();
    QWidget* optionGroups();
    QWidget* remarkAndDescription();
    QWidget* buttons();

    lists::TSheetDrucken& model_;
};

} // namespace kw::ui
