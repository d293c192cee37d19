/*
 * Runs the record rules of the result views Seg, SegZE and SegDr. beforePost records in
 * context_.memory.seg whether a working result column was set. The following afterPost reads that
 * flag and clears it. If the flag was set and a race is being entered, afterPost builds a
 * ResultBuffer and mirrors it into Ergeb. Seg alone refuses inserts and runs the results page's
 * field checks.
 */
#include "store/ResultRules.h"

#include "store/ClassParams.h"
#include "store/EntryClasses.h"
#include "store/ResultBuffer.h"
#include "store/RuleContext.h"

namespace kw::store {

namespace {
// PKl is not in this list, so a post that changes only the primary class is not mirrored.
constexpr const char* kResultFields[] = {"GesegRg",   "StartZt", "GestopZt", "GesegZt",
                                         "WiedGutPk", "DNF",     "AnzZFP"};

// Returns null when PKl does not name a valid class number.
const ClassParam* primaryClassOf(const View& view, const ClassParams& params) {
    const int n = EntryClasses::classNumberOfField(view.asText("PKl"));
    return ClassParams::isClassNumber(n) ? &params.at(n) : nullptr;
}
} // namespace

ResultRules::ResultRules(RuleContext& context) : context_(context), mirror_(context.dm, context.messages) {}

bool ResultRules::resultFieldModified(const View& view) {
    for (const char* field : kResultFields)
        if (view.isFieldModified(field)) return true;
    return false;
}

bool ResultRules::beforeInsert(View&, ViewId id) {
    return id != ViewId::Seg;
}

bool ResultRules::beforeEdit(View& view, ViewId id) {
    if (id == ViewId::Seg) context_.memory.seg.place = view.asText("GesegRg");
    return true;
}

// The flag is set for every view before the Seg test, so posts from SegZE and SegDr are mirrored
// too.
bool ResultRules::beforePost(View& view, ViewId id) {
    context_.memory.seg.resultChanged = resultFieldModified(view);
    if (id != ViewId::Seg || context_.skipChecks()) return true;
    return context_.pages().runPendingResultFieldChecks(view);
}

// Other views always copy the start time. Seg copies it only when the entry's primary class is
// known and has individual starts.
bool ResultRules::startTimeCounts(const View& view, ViewId id) const {
    if (id != ViewId::Seg) return true;
    const ClassParam* p = primaryClassOf(view, context_.params);
    return p && p->hasIndividualStart();
}

bool ResultRules::primaryClassCounts(const View& view) const {
    const ClassParam* p = primaryClassOf(view, context_.params);
    return p && p->GroupScoring;
}

// The flag is read and cleared first, so a later post that changes nothing cannot reuse it.
void ResultRules::afterPost(View& view, ViewId id) {
    const bool changed = context_.memory.seg.resultChanged;
    context_.memory.seg.resultChanged = false;
    const int race = context_.state.resultEntryRace;
    if (race > 0 && changed) {
        ResultBuffer buffer =
            ResultBuffer::fromEntry(view, race, startTimeCounts(view, id), primaryClassCounts(view));
        mirror_.mirror(buffer, view.asText("SSNr"), race);
    }
    // Every view except SegZE marks the regatta changed. SegZE does so only while a race is being
    // entered.
    if (id != ViewId::SegZE || race > 0) context_.markChanged();
}

} // namespace kw::store
