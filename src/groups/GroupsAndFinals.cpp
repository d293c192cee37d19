/*
 * Keeps the group settings and final parameters of the open regatta in step with the Regatta,
 * Klassen, Ergeb and Segler tables. Opening reads both records and fills the group class slots
 * from the class parameters and each class's Gewert_Wf marks; closing resets both to defaults.
 * Storing writes back and signals an unsaved change through the links. Editing an older race moves
 * boats into the class of their result for that time, keeping the present class in SavePKl until
 * the undo puts it back.
 */
#include "groups/GroupsAndFinals.h"

#include "scoring/RaceMarks.h"
#include "store/ClassParams.h"
#include "store/DataModule.h"
#include "store/EntryClasses.h"
#include "store/TableRows.h"
#include "util/IntegerText.h"

#include <map>

namespace kw::groups {

void GroupsAndFinals::regattaOpened(int qualifyingClass) {
    group = GroupSettings::read(dm_);
    final = FinalParameters::read(dm_, qualifyingClass);
    collectGroupClasses();
}

void GroupsAndFinals::regattaClosed() {
    group = {};
    final = {};
}

void GroupsAndFinals::collectGroupClasses() {
    // Slots and GrupWfn are rebuilt from nothing on each call, so a class that lost its group
    // scoring mark drops out at the next collection.
    group.Slots = {};
    group.GrupWfn = false;
    store::TableRows klassen(dm_.table(store::TableId::Klassen));
    if (!klassen.isOpen()) return;
    std::array<std::string, 16> marks{};
    for (store::RecordId id : klassen.ids()) {
        const int n = klassen.integer(id, "KlNr");
        if (store::ClassParams::isClassNumber(n)) marks[std::size_t(n)] = klassen.text(id, "Gewert_Wf");
    }
    int primary = 0, secondary = 0;
    for (int n = 1; n <= 15; ++n) {
        const store::ClassParam& p = params_.at(n);
        if (!p.Defined || !p.GroupScoring) continue;
        if (p.isPrimary()) {
            if (scoring::RaceMarks(marks[std::size_t(n)]).anyRegular()) group.GrupWfn = true;
            // Only the first four primary and the first two secondary group classes by class
            // number get a slot. For example, primary classes 2, 5, 7, 9 and 11 fill slots 1 to 4
            // with 2, 5, 7 and 9; class 11 gets no slot but can still set GrupWfn.
            if (primary < 4) group.setSlot(++primary, n);
        } else if (p.isSecondary() && secondary < 2) {
            group.setSlot(5 + secondary++, n);
        }
    }
    // With gold and silver groups, the stored gold and silver classes override whatever the loop
    // put into the first two slots.
    if (group.GrupArt == GroupSettings::GoldSilver) {
        group.setSlot(1, group.GrupGoldKlNr);
        group.setSlot(2, group.GrupSilberKlNr);
    }
}

void GroupsAndFinals::storeGroupSettings() {
    group.write(dm_);
    markChanged();
}

void GroupsAndFinals::storeFinalParameters() {
    FinalParameters stored = final;
    stored.PhaseBegun = true;
    const FinalParameters before = FinalParameters::read(dm_, final.Qualifying);
    const bool same = before.Option == stored.Option && before.FinalRaceScored == stored.FinalRaceScored &&
                      before.storedText() == stored.storedText() && before.PhaseBegun;
    // The write is skipped when option, scored flag and stored text match a record already marked
    // as begun, so an unchanged store raises no change mark.
    if (same) return;
    stored.write(dm_);
    markChanged();
}

void GroupsAndFinals::switchToAssignmentOf(int race) {
    store::TableRows ergeb(dm_.table(store::TableId::Ergeb));
    std::map<std::string, int> classAtRace;
    for (store::RecordId id : ergeb.ids())
        if (ergeb.integer(id, "Wfx") == race)
            classAtRace[ergeb.text(id, "SSNr")] = store::EntryClasses::classOfField(ergeb.text(id, "PKlGr"));
    store::BulkUpdate bulk(dm_);
    store::TableRows segler(dm_.table(store::TableId::Segler));
    for (store::RecordId id : segler.ids()) {
        const auto it = classAtRace.find(segler.text(id, "SSNr"));
        // A boat keeps its class when it has no result in this race, when its result class is 0 or
        // not a group class, or when it already sails there or in no group class.
        if (it == classAtRace.end() || it->second == 0 || !params_.at(it->second).GroupScoring) continue;
        const int present = store::EntryClasses::classOfField(segler.text(id, "PKl"));
        if (present == it->second || present == 0 || !params_.at(present).GroupScoring) continue;
        store::Record r = segler.record(id);
        segler.set(r, "SavePKl", std::to_string(present));
        segler.set(r, "PKl", std::to_string(it->second));
        segler.update(id, r);
    }
    bulk.commit();
}

void GroupsAndFinals::undoTemporaryAssignment() {
    store::TableRows segler(dm_.table(store::TableId::Segler));
    if (!segler.isOpen()) return;
    bool any = false;
    store::BulkUpdate bulk(dm_);
    for (store::RecordId id : segler.ids()) {
        const int saved = store::EntryClasses::classOfField(segler.text(id, "SavePKl"));
        if (saved == 0 || !params_.at(saved).GroupScoring) continue;
        store::Record r = segler.record(id);
        segler.set(r, "PKl", std::to_string(saved));
        segler.set(r, "SavePKl", std::string());
        segler.update(id, r);
        any = true;
    }
    bulk.commit();
    if (any) markChanged();
}

void GroupsAndFinals::resetAfterResultsDeleted() {
    collectGroupClasses();
    // GrupWfn has just been recomputed from the marks left; if any primary group class still has a
    // scored race, the settings stay as they are.
    if (group.GrupWfn) return;
    group.GrupArt = GroupSettings::None;
    group.GrupWfn = false;
    storeGroupSettings();
    const int overall = group.slot(5);
    store::TableRows klassen(dm_.table(store::TableId::Klassen));
    for (store::RecordId id : klassen.ids()) {
        if (overall == 0 || klassen.integer(id, "KlNr") != overall) continue;
        store::Record r = klassen.record(id);
        klassen.set(r, "Gewert_Wf", scoring::RaceMarks().text());
        klassen.update(id, r);
    }
}

bool GroupsAndFinals::anyFinalClass() const {
    bool any = false;
    params_.forEachDefined([&](int, const store::ClassParam& p) { any = any || p.Final; });
    return any;
}

store::FinalClassNumbers GroupsAndFinals::finalClassNumbers() const {
    store::FinalClassNumbers numbers;
    numbers.qualifying = final.Qualifying;
    numbers.finalClass = final.FinalClass;
    numbers.fleetGroups = final.FleetClasses;
    numbers.fleetOverall = final.FleetOverall;
    return numbers;
}

} // namespace kw::groups
