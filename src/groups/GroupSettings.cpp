/*
 * Reads and writes the group formation fields of the Regatta table, always using its first record.
 * Reading gives all-zero settings when the table is closed or has no record. Writing updates that
 * record, or inserts a new one when there is none.
 */
#include "groups/GroupSettings.h"

#include "store/DataModule.h"
#include "store/TableRows.h"

namespace kw::groups {

GroupSettings GroupSettings::read(store::DataModule& dm) {
    GroupSettings s;
    store::TableRows regatta(dm.table(store::TableId::Regatta));
    if (!regatta.isOpen()) return s;
    const auto id = regatta.firstId();
    if (!id) return s;
    s.GrupArt = regatta.integer(*id, "GrupArt");
    s.GrupZahl = regatta.integer(*id, "GrupZahl");
    s.GrupPaare = regatta.integer(*id, "GrupPaare");
    s.GrupGoldZahl = regatta.integer(*id, "GrupGoldZahl");
    s.GrupGoldKlNr = regatta.integer(*id, "GrupGoldKlNr");
    s.GrupSilberKlNr = regatta.integer(*id, "GrupSilberKlNr");
    s.GrupWfn = regatta.flag(*id, "GrupWfn");
    return s;
}

void GroupSettings::write(store::DataModule& dm) const {
    store::TableRows regatta(dm.table(store::TableId::Regatta));
    const auto id = regatta.firstId();
    store::Record r = id ? regatta.record(*id) : regatta.emptyRecord();
    regatta.set(r, "GrupArt", GrupArt);
    regatta.set(r, "GrupZahl", GrupZahl);
    regatta.set(r, "GrupPaare", GrupPaare);
    regatta.set(r, "GrupGoldZahl", GrupGoldZahl);
    regatta.set(r, "GrupWfn", GrupWfn);
    // The gold and silver class numbers are written only for kinds 3 and 0, so storing a Meander
    // or colour formation leaves the stored gold and silver classes untouched.
    if (GrupArt == GoldSilver || GrupArt == None) {
        regatta.set(r, "GrupGoldKlNr", GrupGoldKlNr);
        regatta.set(r, "GrupSilberKlNr", GrupSilberKlNr);
    }
    if (id)
        regatta.update(*id, r);
    else
        regatta.insert(r);
}

} // namespace kw::groups
