#pragma once

#include "page/Control.h"

namespace kw::page {

// One radio button with a name of its own; its text is the caption. The buttons of a group do not
// know each other: the page model that owns them checks one and clears the others.
class RadioButton : public Control {
public:
    using Control::Control;

    bool checked() const { return checked_; }
    void setChecked(bool checked) {
        if (checked_ == checked) return;
        checked_ = checked;
        changed();
    }

    // The operator chose this button.
    std::function<void()> OnClick;

    void viewChosen() {
        checked_ = true;
        setModified(true);
        fire(OnClick);
    }

private:
    bool checked_ = false;
};

} // namespace kw::page
