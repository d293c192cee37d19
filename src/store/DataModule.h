#pragma once

// The data module: owns the nine tables and their named views for the life of the program. Pass
// it to whoever reads or writes the regatta or the master files; there is no global instance.
//
//   DataModule dm;
//   dm.table(TableId::Segler).open(path);   // the file group does this for the regatta tables
//   View& seg = dm.view(ViewId::Seg);
//   seg.open();
//
//   { BulkUpdate bulk(dm); ... many posts ... }   // one transaction per table, rules skip checks

#include "store/TableLayouts.h"
#include "store/View.h"

#include <array>
#include <memory>
#include <vector>

namespace kw::store {

enum class ViewId {
    Regatta,
    Klassen,
    Klass,
    KlassDr,
    Segler,
    Seg,
    SegZE,
    SegDr,
    SeGr,
    SeMei,
    SeSta,
    Ergeb,
    ErgDr,
    Wf,
    WfDr,
    Crew,
    Stamm,
    Clubs,
    Cl,
    Boote,
    Bo,
};
inline constexpr int kViewCount = 21;

class DataModule {
public:
    explicit DataModule(WriteSafety safety = WriteSafety::Durable);
    DataModule(const DataModule&) = delete;
    DataModule& operator=(const DataModule&) = delete;

    Table& table(TableId id) { return *tables_.at(static_cast<std::size_t>(id)); }
    View& view(ViewId id) { return *views_.at(static_cast<std::size_t>(id)); }
    // The views of a table in the order of ViewId.
    std::vector<View*> viewsOf(TableId id);

    static TableId tableOf(ViewId id);
    static const char* viewName(ViewId id);

    // True while a BulkUpdate runs: the program rewrites records itself and the record rules skip
    // their checks.
    bool inBulk() const { return bulkDepth_ > 0; }

private:
    friend class BulkUpdate;
    std::array<std::unique_ptr<Table>, 9> tables_;
    std::array<std::unique_ptr<View>, kViewCount> views_;
    int bulkDepth_ = 0;
};

// Runs the program's own rewrites of many records: every table of the module writes them in one
// transaction, committed by commit() or when the object ends, and inBulk() is true meanwhile.
// Nests. Call commit() to learn of a failed commit (StoreError); the destructor cannot report it.
// rollback() instead undoes everything written since the outermost update began, in the files and
// in memory; only the outermost update can (StoreError otherwise, with nothing undone).
class BulkUpdate {
public:
    explicit BulkUpdate(DataModule& dm);
    ~BulkUpdate();
    void commit();
    void rollback();
    BulkUpdate(const BulkUpdate&) = delete;
    BulkUpdate& operator=(const BulkUpdate&) = delete;

private:
    DataModule& dm_;
    bool done_ = false;
};

} // namespace kw::store
