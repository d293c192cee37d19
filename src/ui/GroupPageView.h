#pragma once

#include "ui/EntryWindow.h"

namespace kw::groups {
class TSheetGruppen;
}

namespace kw::ui {

class GroupWizardDialog;

// The view of the group page "Gruppen": heading, the buttons of group formation and the grid of all
// entries; the start buttons run the group wizard.
class GroupPageView : public EntryPageView {
public:
    explicit GroupPageView(groups::TSheetGruppen& model, QWidget* parent = nullptr);
    ~GroupPageView() override;
    void bind() override;

    GroupWizardDialog* wizard() const { return wizard_; }

private:
    groups::TSheetGruppen& model_;
    GroupWizardDialog* wizard_ = nullptr;
};

} // namespace kw::ui
