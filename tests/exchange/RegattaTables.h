#pragma once

#include "store/DataModule.h"

#include <initializer_list>
#include <string>
#include <utility>

namespace kw::test {

// The six tables of a regatta created as working tables in a folder, with every view of them open:
// enough of an open regatta for the exchange file, without the file group around it.
class RegattaTables {
public:
    RegattaTables(const std::string& folder, const std::string& base, bool withCrew = true);

    using Fields = std::initializer_list<std::pair<const char*, store::Value>>;
    // Inserts and posts one record through the view.
    void add(store::ViewId view, Fields fields);
    // The record with this primary key, read through a fresh look at the table.
    const store::Record* find(store::TableId table, const std::vector<store::Value>& key);
    store::Value value(store::TableId table, const std::vector<store::Value>& key, const char* field);

    store::DataModule dm{store::WriteSafety::Fast};
};

} // namespace kw::test
