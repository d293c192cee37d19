#include "store/CrewRows.h"

#include "store/RuleContext.h"
#include "store/TableRows.h"
#include "util/TextCase.h"

#include <set>

namespace kw::store {

namespace {

// Switches the entry page's crew link off for the length of a rewrite.
class CrewLinkPause {
public:
    explicit CrewLinkPause(EntryWindowHooks& hooks) : hooks_(hooks) { hooks_.suspendCrewLink(); }
    ~CrewLinkPause() { hooks_.resumeCrewLink(); }
    CrewLinkPause(const CrewLinkPause&) = delete;
    CrewLinkPause& operator=(const CrewLinkPause&) = delete;

private:
    EntryWindowHooks& hooks_;
};

} // namespace

void CrewRows::follow(const std::string& newKey, const std::string& oldKey) {
    if (!context_.dm.table(TableId::Crew).isOpen()) return;
    if (!oldKey.empty() && util::equalsIgnoringCase(newKey, oldKey)) return;
    CrewLinkPause pause(context_.pages());
    if (!newKey.empty()) {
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
    for (RecordId id : crew.ids())
        if (util::equalsIgnoringCase(crew.text(id, "SSNr"), key)) crew.remove(id);
}

bool CrewRows::giveNewKey(const std::string& oldKey, const std::string& newKey) {
    TableRows crew(context_.dm.table(TableId::Crew));
    for (RecordId id : crew.ids()) {
        if (!util::equalsIgnoringCase(crew.text(id, "SSNr"), oldKey)) continue;
        Record r = context_.dm.table(TableId::Crew).record(id);
        crew.set(r, "SSNr", newKey);
        crew.update(id, r);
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
