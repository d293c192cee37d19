#pragma once

#include "page/Control.h"

namespace kw::page {

// A push button.
class Button : public Control {
public:
    using Control::Control;

    std::function<void()> OnClick;

    // The operator pressed the button (the view calls this; a disabled button is not pressed).
    void click() {
        if (enabled()) fire(OnClick);
    }
};

} // namespace kw::page
