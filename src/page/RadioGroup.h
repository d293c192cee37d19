#pragma once

#include "page/ItemList.h"

namespace kw::page {

// A group of radio buttons: the items are the buttons' texts, the caption the group's title.
class RadioGroup : public ItemList {
public:
    using ItemList::ItemList;
};

} // namespace kw::page
