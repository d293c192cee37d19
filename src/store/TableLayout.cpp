/*
 * Builds table layouts with a field lookup that ignores case. The constructor maps each field's
 * upper-cased name to its position, and fieldIndex and requireField upper-case the asked name the
 * same way before looking it up.
 */
#include "store/TableLayout.h"

namespace kw::store {

std::string upperAscii(std::string_view text) {
    std::string out(text);
    // Only ASCII a to z change. Bytes of UTF-8 sequences are above 0x7F and pass unchanged.
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return out;
}

std::vector<std::string> splitFieldList(std::string_view list) {
    std::vector<std::string> out;
    std::size_t start = 0;
    // The <= lets the part after the last ';' be read. "A;;B; " yields {"A", "B"}, and an empty
    // list yields nothing.
    while (start <= list.size()) {
        std::size_t end = list.find(';', start);
        if (end == std::string_view::npos) end = list.size();
        std::string_view part = list.substr(start, end - start);
        while (!part.empty() && part.front() == ' ')
            part.remove_prefix(1);
        while (!part.empty() && part.back() == ' ')
            part.remove_suffix(1);
        if (!part.empty()) out.emplace_back(part);
        start = end + 1;
    }
    return out;
}

TableLayout::TableLayout(std::string name, std::vector<FieldDef> fields, std::vector<IndexDef> indexes)
    : name_(std::move(name)), fields_(std::move(fields)), indexes_(std::move(indexes)) {
    // emplace keeps an existing entry, so when two fields share a name in any case, the earlier
    // position wins.
    for (std::size_t i = 0; i < fields_.size(); ++i)
        lookup_.emplace(upperAscii(fields_[i].name), static_cast<int>(i));
}

int TableLayout::fieldIndex(std::string_view name) const {
    auto it = lookup_.find(upperAscii(name));
    return it == lookup_.end() ? -1 : it->second;
}

int TableLayout::requireField(std::string_view name) const {
    int i = fieldIndex(name);
    if (i < 0) throw StoreError("Table " + name_ + " has no field " + std::string(name));
    return i;
}

} // namespace kw::store
