/*
 * Reads the regatta's entry options from the open Regatta record. It combines them with the class
 * parameters to decide which field groups the entry page shows. With no single class chosen, the
 * class-dependent groups show when any defined class needs them.
 */
#include "entry/EntryLayout.h"

#include "store/ClassParams.h"
#include "store/View.h"

#include <algorithm>

namespace kw::entry {

EntryOptions EntryOptions::of(store::View& r) {
    EntryOptions o;
    // A closed or empty view leaves every option at its default.
    if (!r.isOpen() || r.isEmpty()) return o;
    o.nationality = r.asBool("Land");
    o.yachtName = r.asBool("YachtNa_SNr");
    o.bowNumber = r.asBool("BugNr_SNr");
    o.noDsvNumbers = r.asBool("DSV");
    o.lateFee = r.asBool("NmGeld");
    o.fullDates = r.asBool("JGLang");
    // KombiWert is clamped: 7 gives 5, and -1 gives 0.
    o.secondaryClasses = std::clamp(r.asInt("KombiWert"), 0, 5);
    o.card = r.asBool("MeldeKarte");
    o.instructions = r.asBool("SegelAnw");
    o.checkIn = r.asBool("CheckIn");
    o.correction = r.asBool("IndYstK");
    return o;
}

namespace {

// Any defined class satisfies the test.
template <typename F> bool anyClass(const store::ClassParams& params, F test) {
    bool any = false;
    // Visits every defined class. Once a class passes, `any` stays true.
    params.forEachDefined([&](int, const store::ClassParam& p) { any = any || test(p); });
    return any;
}

} // namespace

EntryLayout EntryLayout::of(const EntryOptions& o, const store::ClassParams& params, int current) {
    // Class 0, or any number that is no class, means all classes. `c` is then null and is read
    // only in the branches where `all` is false.
    const bool all = current == 0 || !store::ClassParams::isClassNumber(current);
    const store::ClassParam* c = all ? nullptr : &params.at(current);
    EntryLayout l;
    l.nationality = o.nationality;
    l.yachtOrBow = o.yachtName || o.bowNumber;
    l.bowNumber = o.bowNumber;
    // A crew size of 0 still shows one row, and 9 shows 6.
    l.crewRows = std::clamp(all ? params.largestCrewSize() : int(c->CrewSize), 1, 6);
    l.birthYears = all ? params.anyBirthYears() : c->BirthYears;
    l.fullDates = o.fullDates;
    l.dsvNumbers = !o.noDsvNumbers;
    l.lateFee = o.lateFee;
    l.qualificationRank =
        all ? anyClass(params, [](const auto& p) { return p.GroupScoring; }) : c->GroupScoring;
    l.team = all ? anyClass(params, [](const auto& p) { return p.TeamScoring; }) : c->TeamScoring;
    l.secondaryClasses = o.secondaryClasses;
    l.card = o.card;
    l.instructions = o.instructions;
    l.checkIn = o.checkIn;
    // Boat fields show for all classes, for a kangaroo class, or for a class that does not rank by
    // place.
    const bool boatGroup = all || c->Kangaroo || !c->ranksByPlace();
    using store::ScoringKind;
    // None is never tested when `all` is true, because each test below checks `all` first.
    const ScoringKind kind = all ? ScoringKind::None : c->ScoringKind;
    l.boatType = boatGroup && (all || kind == ScoringKind::Class || kind == ScoringKind::Yardstick ||
                               kind == ScoringKind::YardstickCurrent);
    l.orcTimeOnTime = boatGroup && (all || kind == ScoringKind::OrcTimeOnTime);
    l.orcTimeOnDistance = boatGroup && (all || kind == ScoringKind::OrcTimeOnDistance);
    // The correction fields need both the regatta option and a boat group.
    l.correction = boatGroup && o.correction;
    return l;
}

} // namespace kw::entry
