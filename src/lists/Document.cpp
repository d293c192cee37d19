/*
 * Joins laid-out lists: the title of the first document that has one is kept and the pages follow
 * in order.
 */
#include "lists/Document.h"

#include <iterator>

namespace kw::lists {

void Document::append(Document other) {
    if (title.empty()) title = std::move(other.title);
    pages.insert(pages.end(), std::make_move_iterator(other.pages.begin()),
                 std::make_move_iterator(other.pages.end()));
}

} // namespace kw::lists
