#pragma once

#include "ui/EntryWindow.h"

namespace kw::groups {
class TSheetFinale;
}

namespace kw::ui {

// The view of the final page "Finale": the final-phase option, the parameters of the final, the
// not-sailed box, the buttons and the grid of all entries with their classes.
class FinalPageView : public EntryPageView {
public:
    explicit FinalPageView(groups::TSheetFinale& model, QWidget* parent = nullptr);
    void bind() override;

private:
    groups::TSheetFinale& model_;
};

} // namespace kw::ui
