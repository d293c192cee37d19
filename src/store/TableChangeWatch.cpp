/*
 * Attaches the watch as an observer to each listed table of the data module when built, and
 * detaches it from the same tables when destroyed.
 */
#include "store/TableChangeWatch.h"

#include "store/DataModule.h"

namespace kw::store {

TableChangeWatch::TableChangeWatch(DataModule& dm, std::initializer_list<TableId> tables) {
    for (TableId id : tables) {
        tables_.push_back(&dm.table(id));
        tables_.back()->attach(this);
    }
}

TableChangeWatch::~TableChangeWatch() {
    // Detaching stops the tables from calling a watch that is being destroyed.
    for (Table* table : tables_)
        table->detach(this);
}

} // namespace kw::store
