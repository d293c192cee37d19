#pragma once

#include "ui/EntryWindow.h"

namespace kw::entry {
class TSheetKlassen;
}

namespace kw::ui {

// The view of the class page: regatta header, the remark panel, the class form with its navigator and
// the class grid.
class ClassPageView : public EntryPageView {
public:
    explicit ClassPageView(entry::TSheetKlassen& model, QWidget* parent = nullptr);
    void bind() override;

private:
    QWidget* headerBox();
    QWidget* remarkPanel();
    QWidget* classBox();

    entry::TSheetKlassen& model_;
};

} // namespace kw::ui
