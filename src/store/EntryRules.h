#pragma once

#include <string>

namespace kw::store {

class CrewRows;
class EntryKeyCheck;
class EntryNumbering;
class View;
struct KeyFollowUp;
struct RuleContext;

// The record rules of the entry table (view Segler). Before a store: the pending field checks of the
// entry page, the key rule and the lookup checks, in this order. After a store: the results and the
// crew record follow a changed key, the running numbers are renewed when sail number or nationality
// changed, and the regatta is changed. A deleted entry takes its results and crew record with it.
// While the program rewrites entries itself (bulk update, import) only the follow-up rows are kept.
class EntryRules {
public:
    EntryRules(RuleContext& context, EntryKeyCheck& keyCheck, CrewRows& crewRows, EntryNumbering& numbering);

    bool beforeEdit(View& segler);
    bool beforeInsert(View& segler);
    void onNewRecord(View& segler);
    bool beforePost(View& segler);
    void afterPost(View& segler);
    bool beforeDelete(View& segler);
    void afterDelete(View& segler);
    void afterCancel(View& segler);

    // Notes whether nationality or sail number differ from the remembered ones and runs the key rule
    // with the sail-number text; the entry page calls it when it is left with an entry in edit.
    bool checkKey(View& segler);

private:
    bool nationalityCodes() const;
    void writeLastNationality(const std::string& nationality);
    void runFollowUp(const KeyFollowUp& followUp);
    // The results and the crew record of a deleted entry.
    void removeRowsOf(const std::string& key);

    RuleContext& context_;
    EntryKeyCheck& keyCheck_;
    CrewRows& crewRows_;
    EntryNumbering& numbering_;
    bool inserting_ = false;
};

} // namespace kw::store
