#pragma once

#include "page/Control.h"

namespace kw::page {

// A frame that groups other controls and is shown or hidden with them (a panel, a group box).
class Panel : public Control {
public:
    using Control::Control;
};

} // namespace kw::page
