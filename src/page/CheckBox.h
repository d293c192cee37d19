#pragma once

#include "page/Control.h"

namespace kw::page {

// A check box; its text is the caption.
class CheckBox : public Control {
public:
    using Control::Control;

    bool checked() const { return checked_; }
    void setChecked(bool checked) {
        if (checked_ == checked) return;
        checked_ = checked;
        changed();
    }

    // The operator ticked or cleared the box.
    std::function<void()> OnClick;

    void viewToggled(bool checked) {
        checked_ = checked;
        setModified(true);
        fire(OnClick);
    }

private:
    bool checked_ = false;
};

} // namespace kw::page
