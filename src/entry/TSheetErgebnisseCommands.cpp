// The commands of the results page that touch many entries: the remaining boats marked DNC or DNA, all
// results of the race deleted, and the elapsed times after new class start times.

#include "entry/ResultTimes.h"
#include "entry/TSheetErgebnisse.h"
#include "platform/MessageBox.h"
#include "scoring/RaceMarks.h"
#include "store/ClassParams.h"
#include "store/DataModule.h"
#include "store/TableRows.h"

namespace kw::entry {

namespace {
// The keys of the shown list, so that a loop may store entries while it walks them.
std::vector<std::string> shownKeys(const store::View& s) {
    std::vector<std::string> keys;
    const int f = s.field("SSNr");
    for (int row = 0; row < s.recordCount(); ++row)
        keys.push_back(store::valueText(s.recordAt(row)[std::size_t(f)]));
    return keys;
}
} // namespace

void TSheetErgebnisse::markRemainingBoats(const std::string& code) {
    store::View& s = seg();
    if (finish_.active() || race_ == 0 || !storeCurrent()) return;
    for (const std::string& key : shownKeys(s)) {
        if (!s.findKey({key})) continue;
        if (!s.asText("GesegRg").empty() || !ResultTimes::isEmpty(s.asText("GestopZt")) ||
            !s.asText("DNF").empty())
            continue;
        if (!s.edit()) continue;
        s.setText("DNF", code);
        if (!s.post()) s.cancel();
    }
    s.first();
    showCurrent();
    gridChanged();
}

void TSheetErgebnisse::BtnAlleLoeschenClick() {
    if (race_ > 0 && storeCurrent()) deleteAllResults();
}

void TSheetErgebnisse::deleteAllResults() {
    if (messages_.show(
            platform::MsgKind::Warning,
            "Wollen Sie die Ergebnisse dieser Wettfahrt \rder hier angezeigten Klasse(n) wirklich löschen?",
            platform::Buttons::YesNo) != platform::Answer::Yes)
        return;
    store::View& s = seg();
    for (const std::string& key : shownKeys(s)) {
        if (!s.findKey({key}) || !s.edit()) continue;
        for (const char* f : {"GesegRg", "GestopZt", "GesegZt", "DNF", "WiedGutPk"})
            s.setText(f, "");
        const store::ClassParam* p = entries_.chosenClass(s.asText("PKl"));
        if (p && p->hasIndividualStart()) s.setText("StartZt", "");
        if (!s.post()) s.cancel();
    }
    resetRaceMarks();
    orderAndNumber();
}

// The race counts as not scored in every chosen class; when no group-scored primary class has a scored
// race left, the secondary group class is reset and the group formation starts again.
void TSheetErgebnisse::resetRaceMarks() {
    store::TableRows klassen(dm_.table(store::TableId::Klassen));
    bool groupsScored = false, anyGroups = false;
    for (store::RecordId id : klassen.ids()) {
        const int n = klassen.integer(id, "KlNr");
        scoring::RaceMarks marks(klassen.text(id, "Gewert_Wf"));
        if (store::ClassParams::isClassNumber(n) && params_.at(n).ResultEntryMark) {
            marks.set(race_, scoring::RaceMark::NotScored);
            store::Record r = klassen.record(id);
            klassen.set(r, "Gewert_Wf", marks.text());
            klassen.update(id, r);
        }
        const store::ClassKind kind = store::classKindOf(klassen.text(id, "Kl_Art"));
        if (klassen.flag(id, "GR_Wert")) anyGroups = true;
        if (klassen.flag(id, "GR_Wert") && kind == store::ClassKind::Primary && marks.anyRegular())
            groupsScored = true;
    }
    if (!anyGroups || groupsScored) return;
    for (store::RecordId id : klassen.ids()) {
        if (!klassen.flag(id, "GR_Wert") ||
            store::classKindOf(klassen.text(id, "Kl_Art")) != store::ClassKind::Secondary)
            continue;
        store::Record r = klassen.record(id);
        klassen.set(r, "Gewert_Wf", scoring::RaceMarks().text());
        klassen.update(id, r);
    }
    if (OnGroupFormationReset) OnGroupFormationReset();
}

void TSheetErgebnisse::BtnStartZeitClick() {
    if (race_ == 0 || !storeCurrent()) return;
    if (dlgStartZt.execute(race_)) recomputeStartTimes();
}

// New class start times: the start and elapsed times of the timed boats shown follow them.
void TSheetErgebnisse::recomputeStartTimes() {
    store::View& s = seg();
    store::TableRows klassen(dm_.table(store::TableId::Klassen));
    bool negativeShown = false;
    for (const std::string& key : shownKeys(s)) {
        if (!s.findKey({key})) continue;
        const store::ClassParam* p = entries_.chosenClass(s.asText("PKl"));
        if (!p || p->ranksByPlace() || p->hasIndividualStart()) continue;
        std::string slot = ResultTimes::kZeroTime;
        for (store::RecordId id : klassen.ids())
            if (klassen.integer(id, "KlNr") == entries_.classNumber(s.asText("PKl")))
                slot = ResultTimes::slot(klassen.text(id, "StartZeit"), race_);
        if (!s.edit()) continue;
        s.setText("StartZt", slot);
        const std::string stopped = s.asText("GestopZt");
        if (!ResultTimes::isEmpty(stopped)) {
            const ResultTimes::Elapsed e = ResultTimes::elapsed(slot, stopped);
            s.setText("GesegZt", e.text);
            if (e.negative && !negativeShown) {
                negativeShown = true;
                messages_.error(ResultTimes::negativeElapsedMessage());
            }
        }
        if (!s.post()) s.cancel();
    }
    s.first();
    showCurrent();
    gridChanged();
}

} // namespace kw::entry
