/*
 * Builds one table per TableId and the views over them from a single list of view descriptions,
 * and answers which table a view reads and what it is called. BulkUpdate raises the module's bulk
 * depth and starts a bulk on every table. commit() or rollback() then ends that bulk on every
 * table, once per object. Both go on through all tables when one fails and throw afterwards. The
 * destructor commits whatever is still open.
 */
#include "store/DataModule.h"

namespace kw::store {

namespace {
struct ViewInfo {
    ViewId id;
    const char* name;
    TableId table;
};

// Keep these entries in ViewId order. tableOf and viewName index this array by the ViewId's value,
// so an entry out of place would give a view another view's name and table. For example,
// ViewId::Klass has value 2, and kViews[2] is "Klass" over TableId::Klassen.
constexpr std::array<ViewInfo, kViewCount> kViews{{
    {ViewId::Regatta, "Regatta", TableId::Regatta},
    {ViewId::Klassen, "Klassen", TableId::Klassen},
    {ViewId::Klass, "Klass", TableId::Klassen},
    {ViewId::KlassDr, "KlassDr", TableId::Klassen},
    {ViewId::Segler, "Segler", TableId::Segler},
    {ViewId::Seg, "Seg", TableId::Segler},
    {ViewId::SegZE, "SegZE", TableId::Segler},
    {ViewId::SegDr, "SegDr", TableId::Segler},
    {ViewId::SeGr, "SeGr", TableId::Segler},
    {ViewId::SeMei, "SeMei", TableId::Segler},
    {ViewId::SeSta, "SeSta", TableId::Segler},
    {ViewId::Ergeb, "Ergeb", TableId::Ergeb},
    {ViewId::ErgDr, "ErgDr", TableId::Ergeb},
    {ViewId::Wf, "Wf", TableId::Wf},
    {ViewId::WfDr, "WfDr", TableId::Wf},
    {ViewId::Crew, "Crew", TableId::Crew},
    {ViewId::Stamm, "Stamm", TableId::Stamm},
    {ViewId::Clubs, "Clubs", TableId::Clubs},
    {ViewId::Cl, "Cl", TableId::Clubs},
    {ViewId::Boote, "Boote", TableId::Boote},
    {ViewId::Bo, "Bo", TableId::Boote},
}};
} // namespace

// The tables are made first, because each view is built over table(info.table), which must already
// exist. The index i runs over 0 to 8 and is cast to the TableId of each slot.
DataModule::DataModule(WriteSafety safety) {
    for (std::size_t i = 0; i < tables_.size(); ++i)
        tables_[i] = std::make_unique<Table>(layoutOf(static_cast<TableId>(i)), safety);
    for (const ViewInfo& info : kViews)
        views_[static_cast<std::size_t>(info.id)] = std::make_unique<View>(info.name, table(info.table));
}

// Walks kViews in order, so the result follows ViewId order. TableId::Klassen gives the views
// Klassen, Klass and KlassDr.
std::vector<View*> DataModule::viewsOf(TableId id) {
    std::vector<View*> out;
    for (const ViewInfo& info : kViews)
        if (info.table == id) out.push_back(&view(info.id));
    return out;
}

// at() throws std::out_of_range for a value outside the 21 views instead of reading past the
// array.
TableId DataModule::tableOf(ViewId id) {
    return kViews.at(static_cast<std::size_t>(id)).table;
}

const char* DataModule::viewName(ViewId id) {
    return kViews.at(static_cast<std::size_t>(id)).name;
}

// Every nested update adds one level of depth and calls beginBulk on each table again. inBulk()
// stays true until the outermost update ends.
BulkUpdate::BulkUpdate(DataModule& dm) : dm_(dm) {
    ++dm_.bulkDepth_;
    for (auto& t : dm_.tables_)
        t->beginBulk();
}

// done_ makes a second commit, or the destructor after commit or rollback, do nothing. Every table
// gets endBulk even after an earlier table failed. Only the message of the last failure is kept
// and rethrown.
void BulkUpdate::commit() {
    if (done_) return;
    done_ = true;
    --dm_.bulkDepth_;
    std::string failed;
    for (auto& t : dm_.tables_) {
        try {
            t->endBulk();
        } catch (const StoreError& e) {
            failed = e.what();
        }
    }
    if (!failed.empty()) throw StoreError(failed);
}

// The depth check comes before done_ is set. So a refused rollback in a nested update (depth 2)
// undoes nothing and leaves the update open, and the destructor still commits it.
void BulkUpdate::rollback() {
    if (done_) return;
    if (dm_.bulkDepth_ != 1) throw StoreError("Only the outermost bulk update can be undone");
    done_ = true;
    --dm_.bulkDepth_;
    std::string failed;
    for (auto& t : dm_.tables_) {
        try {
            t->abandonBulk();
        } catch (const StoreError& e) {
            failed = e.what();
        }
    }
    if (!failed.empty()) throw StoreError(failed);
}

// Any StoreError from commit() is swallowed here, so the destructor never throws.
BulkUpdate::~BulkUpdate() {
    try {
        commit();
    } catch (...) {
        // Reported only through commit(); see the header.
    }
}

} // namespace kw::store
