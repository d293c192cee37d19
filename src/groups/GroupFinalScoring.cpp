/*
 * Supplies the group and final rules to the scoring engine through the GroupFinalLinks hooks,
 * reading class parameters, group settings and final parameters from the shared GroupsAndFinals
 * state. Before a class is scored, scoreClassesBefore pre-runs the classes it depends on and
 * adjustMarks sets the final race marks; settingsFor gives offsets and limits, and afterRun stores
 * the final parameters.
 */
#include "groups/GroupFinalScoring.h"

#include "platform/MessageBox.h"
#include "scoring/ScoringEngine.h"
#include "store/ClassParams.h"
#include "store/DataModule.h"
#include "store/EntryClasses.h"
#include "store/TableLayouts.h"
#include "store/TableRows.h"
#include "util/IntegerText.h"

namespace kw::groups {

namespace {

// The primary class field followed by the five secondary class fields of an entry.
const char* kClassFields[] = {"PKl", "SK1", "SK2", "SK3", "SK4", "SK5"};

} // namespace

void GroupFinalScoring::adjustMarks(int classNo, scoring::RaceMarks& marks) {
    const store::ClassParam& p = state_.params().at(classNo);
    const int race = state_.final.FinalRace;
    if (!p.Final || race < 1 || race > scoring::RaceCount) return;
    // Only a race still marked regular is changed, so a mark set before is kept.
    if (!marks.isRegular(race)) return;
    switch (p.FinalRole) {
    case store::FinalRole::Final:
        marks.set(race, scoring::RaceMark::FinalRace);
        break;
    case store::FinalRole::FleetGroup:
        marks.set(race, scoring::RaceMark::FleetFinal);
        break;
    case store::FinalRole::FleetOverall:
        marks.set(race, scoring::RaceMark::FixedFinal);
        break;
    default:
        break;
    }
}

std::set<int> GroupFinalScoring::primaryClassesOf(int classNo) const {
    std::set<int> classes;
    store::TableRows segler(state_.data().table(store::TableId::Segler));
    for (store::RecordId id : segler.ids()) {
        bool member = false;
        for (const char* field : kClassFields)
            member = member || store::EntryClasses::classOfField(segler.text(id, field)) == classNo;
        const int primary = store::EntryClasses::classOfField(segler.text(id, "PKl"));
        if (member && primary != 0) classes.insert(primary);
    }
    return classes;
}

bool GroupFinalScoring::scoreClassesBefore(scoring::ScoringEngine& engine, int classNo) {
    const store::ClassParam& p = state_.params().at(classNo);
    const FinalParameters& final = state_.final;
    // A group overall class is built from its primaries, so each of them is scored first; the
    // class itself is skipped if it appears as a primary.
    if (p.GroupScoring && p.isSecondary()) {
        for (int primary : primaryClassesOf(classNo))
            if (primary != classNo) engine.preRun(primary);
        return true;
    }
    if (p.Final && p.FinalRole == store::FinalRole::FleetOverall && p.isSecondary()) {
        if (final.FinalClass != 0) engine.preRun(final.FinalClass);
        for (int g = 1; g <= final.FleetGroups; ++g)
            if (final.fleetClass(g) != 0) engine.preRun(final.fleetClass(g));
        return true;
    }
    // For all other classes the result is whether the class is a final class with a final-race
    // role.
    return p.Final && p.isFinalRaceRole();
}

scoring::GroupFinalSettings GroupFinalScoring::settingsFor(int classNo) {
    scoring::GroupFinalSettings s;
    const store::ClassParams& params = state_.params();
    const store::ClassParam& p = params.at(classNo);
    const GroupSettings& group = state_.group;
    const FinalParameters& final = state_.final;
    if (p.GroupScoring) {
        // GroupFleetSize becomes the largest entry count among the classes in slots 1 to 4.
        for (int i = 1; i <= 4; ++i)
            if (store::ClassParams::isClassNumber(group.slot(i)))
                s.GroupFleetSize = std::max(s.GroupFleetSize, int(params.at(group.slot(i)).EntryCount));
        // With 20 gold boats the silver class gets a rank offset of 20.
        if (group.GrupArt == GroupSettings::GoldSilver && classNo == group.GrupSilberKlNr)
            s.RankOffset = group.GrupGoldZahl;
    }
    if (p.Final) {
        s.FinalRace = final.FinalRace;
        s.FinalMultiplier = final.multiplier();
        s.FleetFinalNotSailed =
            (p.FinalRole == store::FinalRole::FleetGroup || p.FinalRole == store::FinalRole::FleetOverall) &&
            final.NotSailed;
        const bool oneFleetGroup = p.FinalRole == store::FinalRole::FleetGroup && final.FleetGroups == 1;
        const bool fleetOverall = final.FleetGroups > 1 && classNo == final.FleetOverall;
        // This runs after the group branch, so for a class with both flags the final offset
        // replaces the silver one; Boats 10 gives an offset of 10.
        if (oneFleetGroup || fleetOverall) s.RankOffset = final.Boats;
        if (classNo == final.OverallFinal) s.NoParticipantLimit = true;
    }
    return s;
}

void GroupFinalScoring::afterRun(int classNo, const scoring::RaceMarks& marks) {
    if (!state_.params().at(classNo).Final) return;
    bool finalRace = false;
    for (int w = 1; w <= scoring::RaceCount; ++w)
        finalRace = finalRace || marks.at(w) == scoring::RaceMark::FinalRace;
    // Only the first run that finds a final race mark sets the flag and calls finalRaceScored; the
    // parameters are stored after every run of a final class.
    const bool newlyScored = finalRace && !state_.final.FinalRaceScored;
    if (newlyScored) state_.final.FinalRaceScored = true;
    state_.storeFinalParameters();
    if (newlyScored && state_.links().finalRaceScored) state_.links().finalRaceScored();
}

void GroupFinalScoring::finalRaceChosen(int classNo, int race) {
    const store::ClassParam& p = state_.params().at(classNo);
    // Nothing is stored when the class has no final race role or the race is already the final
    // race.
    if (!p.Final || !p.isFinalRaceRole() || state_.final.FinalRace == race) return;
    state_.final.FinalRace = race;
    state_.storeFinalParameters();
}

void GroupFinalScoring::rescoreEarlierAssignment(scoring::ScoringEngine& engine, int race) {
    store::ClassParams& params = state_.params();
    // Classes 1 to 15 that are defined and carry ResultEntryMark are scored again in that race
    // before the present assignment is restored.
    for (int n = 1; n <= 15; ++n)
        if (params.at(n).Defined && params.at(n).ResultEntryMark) engine.rescoreRace(n, race);
    state_.undoTemporaryAssignment();
    messages_.information("Die Wettfahrt  " + std::to_string(race) +
                          "  wurde in der ursprünglichen Gruppeneinteilung erneut gewertet!" + "\r" +
                          "Danach wurde die aktuelle Gruppeneinteilung wieder hergestellt!");
}

} // namespace kw::groups
