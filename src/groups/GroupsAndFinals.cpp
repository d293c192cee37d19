#include "groups/GroupsAndFinals.h"

#include "store/TableRows.h"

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
        if (p.ClassKind == "P") {
            const std::string& m = marks[std::size_t(n)];
            if (m.find_first_of("12") != std::string::npos) group.GrupWfn = true;
            if (primary < 4) group.setSlot(++primary, n);
        } else if (p.ClassKind == "S" && secondary < 2) {
            group.setSlot(5 + secondary++, n);
        }
    }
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
    if (same) return;
    stored.write(dm_);
    markChanged();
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
