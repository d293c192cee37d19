/*
 * Creates the regatta's tables as database files in a folder and opens every view of each, so
 * tests can add records through a view and read them back by primary key. The file name is the
 * base plus the table's letter. Both add and value throw on failure, so a bad step fails the
 * calling test at once.
 */
#include "RegattaTables.h"

#include <stdexcept>

namespace kw::test {

using store::TableId;

RegattaTables::RegattaTables(const std::string& folder, const std::string& base, bool withCrew) {
    for (TableId id : store::kRegattaTables) {
        // Without crew, both the Crew table's file and its views are skipped.
        if (id == TableId::Crew && !withCrew) continue;
        dm.table(id).create(folder + "/" + base + store::fileLetter(id) + ".db");
        for (store::View* view : dm.viewsOf(id))
            view->open();
    }
}

void RegattaTables::add(store::ViewId id, Fields fields) {
    store::View& view = dm.view(id);
    if (!view.insert()) throw std::runtime_error("insert refused");
    for (const auto& [name, value] : fields)
        view.setValue(name, value);
    if (!view.post()) throw std::runtime_error("post refused");
}

const store::Record* RegattaTables::find(TableId table, const std::vector<store::Value>& key) {
    auto id = dm.table(table).findPrimary(key);
    // findPrimary yields an optional record id; a missing one becomes nullptr here and a throw in
    // value.
    return id ? &dm.table(table).record(*id) : nullptr;
}

store::Value RegattaTables::value(TableId table, const std::vector<store::Value>& key, const char* field) {
    const store::Record* record = find(table, key);
    if (!record) throw std::runtime_error("no record");
    // requireField turns the field name into its index in the table's layout.
    return (*record)[static_cast<std::size_t>(dm.table(table).layout().requireField(field))];
}

} // namespace kw::test
