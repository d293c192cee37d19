#pragma once

#include "page/Control.h"

namespace kw::page {

// One page (tab) of a PageControl: caption, enabled, visible.
class TabSheet : public Control {
public:
    using Control::Control;
};

} // namespace kw::page
