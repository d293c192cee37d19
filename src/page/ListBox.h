#pragma once

#include "page/ItemList.h"

namespace kw::page {

// A list of lines. OnChange fires when the operator moves to another line, OnDblClick on a
// double click (or Enter) on a line.
class ListBox : public ItemList {
public:
    using ItemList::ItemList;

    std::function<void()> OnDblClick;

    void viewDoubleClicked(int index) {
        viewSelected(index);
        fire(OnDblClick);
    }
};

} // namespace kw::page
