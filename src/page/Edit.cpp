/*
 * Setters store a new value and call changed() only when it differs; text the operator types comes
 * in through viewTextEdited instead.
 */
#include "page/Edit.h"

namespace kw::page {

void Edit::setText(const std::string& text) {
    if (text_ == text) return;
    text_ = text;
    changed();
}

void Edit::setMaxLength(int maxLength) {
    if (maxLength_ == maxLength) return;
    maxLength_ = maxLength;
    changed();
}

void Edit::setReadOnly(bool readOnly) {
    if (readOnly_ == readOnly) return;
    readOnly_ = readOnly;
    changed();
}

// Unlike setText, this stores even an equal text and fires OnChange every time.
void Edit::viewTextEdited(const std::string& text) {
    text_ = text;
    setModified(true);
    fire(OnChange);
}

} // namespace kw::page
