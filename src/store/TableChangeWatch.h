#pragma once

// Notices every change of a few tables: a record inserted, changed or deleted through any view, a
// table opened, closed or re-indexed. Whoever keeps something derived from the tables (the working
// model of a class) asks it whether that is still what the tables hold.
//
//   TableChangeWatch watch(dm, {TableId::Segler, TableId::Ergeb});
//   watch.restart();                 // derived from the tables now
//   ... if (watch.changed()) rebuild();

#include "store/Table.h"
#include "store/TableLayouts.h"

#include <initializer_list>
#include <vector>

namespace kw::store {

class DataModule;

class TableChangeWatch : private TableObserver {
public:
    // The tables must outlive the watch.
    TableChangeWatch(DataModule& dm, std::initializer_list<TableId> tables);
    ~TableChangeWatch() override;
    TableChangeWatch(const TableChangeWatch&) = delete;
    TableChangeWatch& operator=(const TableChangeWatch&) = delete;

    // From now on nothing has changed.
    void restart() { changed_ = false; }
    // Whether a watched table changed since the last restart (or ever, before the first).
    bool changed() const { return changed_; }

private:
    void recordChanging(RecordId, const Record*, const Record*) override { changed_ = true; }
    void tableReset() override { changed_ = true; }

    std::vector<Table*> tables_;
    bool changed_ = true;
};

} // namespace kw::store
