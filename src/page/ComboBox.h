#pragma once

#include "page/ItemList.h"

#include <string>

namespace kw::page {

// A drop-down list. An editable one also has a text the operator can type; choosing a line puts
// the line into the text.
class ComboBox : public ItemList {
public:
    using ItemList::ItemList;

    bool editable() const { return editable_; }
    void setEditable(bool editable) {
        if (editable_ == editable) return;
        editable_ = editable;
        changed();
    }
    // The typed text of an editable box, otherwise the chosen line.
    std::string text() const { return editable_ ? text_ : selectedItem(); }
    void setText(const std::string& text) {
        if (text_ == text) return;
        text_ = text;
        changed();
    }

    void viewTextEdited(const std::string& text) {
        text_ = text;
        setModified(true);
        fire(OnChange);
    }

private:
    bool editable_ = false;
    std::string text_;
};

} // namespace kw::page
