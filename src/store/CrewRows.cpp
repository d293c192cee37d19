/*
 * Keeps the crew table in step with the entries' SSNr keys. recordsOf answers lookups from a
 * case-insensitive multimap built lazily from the crew table. As an observer of that table,
 * recordChanging keeps the map current and tableReset discards it. follow renames, deletes or
 * creates the crew record for an entry's new and old key, and createForAllEntries adds one empty
 * crew record per entry key that has none; both pause the entry page's crew link meanwhile.
 */
#include "store/CrewRows.h"

#include "store/RuleContext.h"
#include "store/TableRows.h"
#include "util/TextCase.h"

#include <algorithm>
#include <set>

namespace kw::store {

namespace {

// Switches the entry page's crew link off for the length of a rewrite.
class CrewLinkPause {
public:
    // The destructor resumes the link even when the rewrite leaves by an exception.
    explicit CrewLinkPause(EntryWindowLinks& links) : links_(links) { links_.suspendCrewLink(); }
    ~CrewLinkPause() { links_.resumeCrewLink(); }
    CrewLinkPause(const CrewLinkPause&) = delete;
    CrewLinkPause& operator=(const CrewLinkPause&) = delete;

private:
    EntryWindowLinks& links_;
};

} // namespace

CrewRows::~CrewRows() {
    // Detaches so the crew table no longer calls back into this object.
    if (observed_) observed_->detach(this);
}

std::string CrewRows::lookupKey(const Record& record) const {
    // Keys are stored upper-cased so lookups ignore case.
    const auto field = static_cast<std::size_t>(observed_->layout().requireField("SSNr"));
    return util::upperCase(valueText(record[field]));
}

std::vector<RecordId> CrewRows::recordsOf(const std::string& key) {
    Table& crew = context_.dm.table(TableId::Crew);
    // A different Table object needs a new subscription and a freshly built map.
    if (observed_ != &crew) {
        if (observed_) observed_->detach(this);
        observed_ = &crew;
        crew.attach(this);
        lookupBuilt_ = false;
    }
    if (!lookupBuilt_) {
        byKey_.clear();
        for (RecordId id : crew.ordered("").ids())
            byKey_.emplace(lookupKey(crew.record(id)), id);
        lookupBuilt_ = true;
    }
    std::vector<RecordId> found;
    auto [first, last] = byKey_.equal_range(util::upperCase(key));
    for (auto it = first; it != last; ++it)
        found.push_back(it->second);
    const auto field = static_cast<std::size_t>(crew.layout().requireField("SSNr"));
    // Sorted by the stored key, not the upper-cased one, and then by id, so records whose keys
    // differ only in case come out in a fixed order.
    std::sort(found.begin(), found.end(), [&](RecordId a, RecordId b) {
        const std::string ka = valueText(crew.record(a)[field]), kb = valueText(crew.record(b)[field]);
        return ka != kb ? ka < kb : a < b;
    });
    return found;
}

void CrewRows::recordChanging(RecordId id, const Record* oldRecord, const Record* newRecord) {
    // Without a built map there is nothing to keep current; the next recordsOf builds it.
    if (!lookupBuilt_) return;
    if (oldRecord) {
        auto [first, last] = byKey_.equal_range(lookupKey(*oldRecord));
        for (auto it = first; it != last; ++it)
            if (it->second == id) {
                // Only the entry for this id is removed; other records under the same key stay.
                byKey_.erase(it);
                break;
            }
    }
    // A null old or new record skips that half of the update.
    if (newRecord) byKey_.emplace(lookupKey(*newRecord), id);
}

void CrewRows::tableReset() {
    lookupBuilt_ = false;
    byKey_.clear();
}

void CrewRows::follow(const std::string& newKey, const std::string& oldKey) {
    if (!context_.dm.table(TableId::Crew).isOpen()) return;
    // A key that changes only in case needs no crew change; with both keys empty, neither branch
    // below runs.
    if (!oldKey.empty() && util::equalsIgnoringCase(newKey, oldKey)) return;
    CrewLinkPause pause(context_.pages());
    if (!newKey.empty()) {
        // Crew records already under the new key are removed first; if the old key is empty or has
        // no record, an empty one is created instead.
        deleteRecords(newKey);
        if (oldKey.empty() || !giveNewKey(oldKey, newKey)) insertEmpty(newKey);
    } else if (!oldKey.empty()) {
        deleteRecords(oldKey);
    }
}

void CrewRows::createForAllEntries() {
    if (!context_.dm.table(TableId::Crew).isOpen()) return;
    CrewLinkPause pause(context_.pages());
    TableRows crew(context_.dm.table(TableId::Crew));
    TableRows segler(context_.dm.table(TableId::Segler));
    // Keys are compared upper-cased, and the set insert also stops two entries with the same key
    // from creating two records.
    std::set<std::string> present;
    for (RecordId id : crew.ids())
        present.insert(util::upperCase(crew.text(id, "SSNr")));
    for (RecordId id : segler.ids()) {
        const std::string key = segler.text(id, "SSNr");
        if (!key.empty() && present.insert(util::upperCase(key)).second) insertEmpty(key);
    }
}

void CrewRows::deleteRecords(const std::string& key) {
    TableRows crew(context_.dm.table(TableId::Crew));
    // recordsOf returns its ids by value, so the map updates that each removal triggers do not
    // disturb this loop.
    for (RecordId id : recordsOf(key))
        crew.remove(id);
}

bool CrewRows::giveNewKey(const std::string& oldKey, const std::string& newKey) {
    TableRows crew(context_.dm.table(TableId::Crew));
    for (RecordId id : recordsOf(oldKey)) {
        Record r = context_.dm.table(TableId::Crew).record(id);
        crew.set(r, "SSNr", newKey);
        crew.update(id, r);
        // Only the first record in recordsOf's order is renamed; the loop returns at once.
        return true;
    }
    return false;
}

void CrewRows::insertEmpty(const std::string& key) {
    TableRows crew(context_.dm.table(TableId::Crew));
    Record r = crew.emptyRecord();
    crew.set(r, "SSNr", key);
    crew.insert(r);
}

} // namespace kw::store
