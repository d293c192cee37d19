#pragma once

#include "page/Control.h"

#include <string>
#include <vector>

namespace kw::page {

// A control that offers a list of lines of which one can be chosen: the base of radio groups,
// combo boxes and list boxes. itemIndex() is -1 when no line is chosen.
class ItemList : public Control {
public:
    using Control::Control;

    const std::vector<std::string>& items() const { return items_; }
    // New lines; the choice is cleared when it no longer points at a line.
    void setItems(std::vector<std::string> items);
    int itemIndex() const { return itemIndex_; }
    void setItemIndex(int index);
    // The chosen line, or "" when none is chosen.
    std::string selectedItem() const;

    // The operator chose another line.
    std::function<void()> OnChange;

    void viewSelected(int index);

private:
    std::vector<std::string> items_;
    int itemIndex_ = -1;
};

} // namespace kw::page
