/*
 * Keeps lines and the index of the chosen one, held at -1 whenever it would fall outside the list;
 * setters notify through changed(), operator choices through OnChange.
 */
#include "page/ItemList.h"

namespace kw::page {

void ItemList::setItems(std::vector<std::string> items) {
    if (items_ == items) return;
    items_ = std::move(items);
    // Only a choice past the new end is cleared: index 1 stays 1 when two new lines replace three,
    // even if a different line now sits there.
    if (itemIndex_ >= int(items_.size())) itemIndex_ = -1;
    changed();
}

void ItemList::setItemIndex(int index) {
    if (index < -1 || index >= int(items_.size())) index = -1;
    if (itemIndex_ == index) return;
    itemIndex_ = index;
    changed();
}

std::string ItemList::selectedItem() const {
    return itemIndex_ >= 0 && itemIndex_ < int(items_.size()) ? items_[std::size_t(itemIndex_)]
                                                              : std::string();
}

void ItemList::viewSelected(int index) {
    if (index < -1 || index >= int(items_.size())) index = -1;
    itemIndex_ = index;
    setModified(true);
    fire(OnChange);
}

} // namespace kw::page
