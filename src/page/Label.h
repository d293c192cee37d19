#pragma once

#include "page/Control.h"

namespace kw::page {

// A text the model sets: a label, a status-bar panel. Its text is the caption.
class Label : public Control {
public:
    using Control::Control;
};

} // namespace kw::page
