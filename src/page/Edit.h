#pragma once

#include "page/Control.h"

#include <string>

namespace kw::page {

// A one-line edit field (a multi-line one is a Memo).
class Edit : public Control {
public:
    using Control::Control;

    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    // Largest number of characters the operator can type; 0 for no limit.
    int maxLength() const { return maxLength_; }
    void setMaxLength(int maxLength);
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly);

    // The operator changed the text.
    std::function<void()> OnChange;

    // The operator typed: the text changes, the field is marked modified, OnChange fires.
    void viewTextEdited(const std::string& text);

private:
    std::string text_;
    int maxLength_ = 0;
    bool readOnly_ = false;
};

} // namespace kw::page
