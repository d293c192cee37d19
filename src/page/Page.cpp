/*
 * Lookups walk the controls in add() order and return the first match, so a later duplicate is
 * never found.
 */
#include "page/Page.h"

namespace kw::page {

Control* Page::find(const std::string& name) const {
    for (Control* control : controls_)
        if (control->name() == name) return control;
    return nullptr;
}

Control* Page::focusedControl() const {
    for (Control* control : controls_)
        if (control->focused()) return control;
    return nullptr;
}

} // namespace kw::page
