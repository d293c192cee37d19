#pragma once

#include <array>

namespace kw::store {
class DataModule;
}

namespace kw::groups {

// How the boats of a group-scored regatta are dealt into start groups, as kept in the Regatta
// record, and the group class slots collected from the class table.
struct GroupSettings {
    // Kinds of formation (GrupArt).
    enum Kind { None = 0, Meander = 1, Colours = 2, GoldSilver = 3, MeanderManual = 4, ColoursManual = 5 };

    int GrupArt = None;
    int GrupZahl = 0;  // planned groups: 2 to 4 for Meander, always 2 for B/G/R/Y
    int GrupPaare = 0; // group pairs 1 to 3 of the colour groups
    int GrupGoldZahl = 0;
    int GrupGoldKlNr = 0;
    int GrupSilberKlNr = 0;
    bool GrupWfn = false; // races have been sailed in group scoring

    // Slots 1 to 4: the primary group classes; 5 the overall group class; 6 a second secondary one.
    std::array<int, 6> Slots{};
    int slot(int i) const { return Slots.at(std::size_t(i - 1)); }
    void setSlot(int i, int classNo) { Slots.at(std::size_t(i - 1)) = classNo; }

    // The fields of the Regatta record (all 0 when there is none); the slots stay empty.
    static GroupSettings read(store::DataModule& dm);
    // Writes the fields into the Regatta record, inserting it when the table is empty. The gold and
    // silver classes are written for gold and silver groups and by the reset to no formation.
    void write(store::DataModule& dm) const;
};

} // namespace kw::groups
