/*
 * Each setter changes state and calls changed() only when the value really differs, so the view
 * refreshes just on actual changes. setFocus always notifies, because it sets a one-shot request
 * that the view consumes through takeFocusRequest.
 */
#include "page/Control.h"

namespace kw::page {

void Control::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    changed();
}

void Control::setVisible(bool visible) {
    if (visible_ == visible) return;
    visible_ = visible;
    changed();
}

void Control::setCaption(const std::string& caption) {
    if (caption_ == caption) return;
    caption_ = caption;
    changed();
}

void Control::setFocus() {
    focusRequest_ = true;
    changed();
}

bool Control::takeFocusRequest() {
    const bool requested = focusRequest_;
    focusRequest_ = false;
    return requested;
}

void Control::viewFocusChanged(bool focused) {
    focused_ = focused;
    if (!focused) fire(OnExit);
}

void Control::changed() const {
    if (viewUpdate_) viewUpdate_();
}

} // namespace kw::page
