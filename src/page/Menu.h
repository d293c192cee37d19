#pragma once

#include "page/Control.h"

#include <string>

namespace kw::page {

// A menu or sub-menu: caption, enabled, visible.
class Menu : public Control {
public:
    Menu(std::string name, const std::string& caption) : Control(std::move(name)) { setCaption(caption); }
};

} // namespace kw::page
