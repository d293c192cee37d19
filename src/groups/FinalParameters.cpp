/*
 * Converts the final parameters between the struct and the Regatta record: storedText and
 * fromStored map the numbers to and from the 20-character MOF_Parameter text, read and write move
 * them with the two flags through the first Regatta record, and plannedRoleOf derives a class's
 * role from the stored class numbers.
 */
#include "groups/FinalParameters.h"

#include "store/DataModule.h"
#include "store/TableRows.h"
#include "util/Padding.h"

namespace kw::groups {

namespace {

// Reads `count` digits starting at the 1-based `position`; any non-digit makes the whole number 0.
int digitsAt(const std::string& text, std::size_t position, std::size_t count) {
    int n = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const char c = text[position - 1 + i];
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
    }
    return n;
}

} // namespace

int FinalParameters::multiplierCodeOf(float multiplier) {
    if (multiplier == 1.0f) return 1;
    if (multiplier == 1.5f) return 2;
    if (multiplier == 2.0f) return 3;
    return 0;
}

std::string FinalParameters::storedText() const {
    return "1" + util::fixedDigits(FinalRace, 2) + std::to_string(std::max(1, std::min(MultiplierCode, 3))) +
           util::fixedDigits(Boats, 2) + std::to_string(std::max(1, std::min(FleetGroups, 3))) +
           util::fixedDigits(FinalClass, 2) + util::fixedDigits(FleetClasses[0], 2) +
           util::fixedDigits(FleetClasses[1], 2) + util::fixedDigits(FleetClasses[2], 2) +
           util::fixedDigits(FleetOverall, 2) + util::fixedDigits(OverallFinal, 2) + (NotSailed ? "1" : "0");
}

FinalParameters FinalParameters::fromStored(const std::string& text, bool option, bool finalRaceScored,
                                            int qualifying) {
    FinalParameters p;
    p.Option = option;
    p.FinalRaceScored = finalRaceScored;
    p.Qualifying = qualifying;
    if (text.size() < 20) return p;
    // Positions as storedText writes them: "10731020506070008090" reads as FinalRace 7, code 3,
    // Boats 10, two fleet groups, final class 5, fleet classes 6, 7 and 0, fleet overall 8,
    // overall final 9, NotSailed false.
    p.PhaseBegun = text[0] == '1';
    p.FinalRace = digitsAt(text, 2, 2);
    const int code = digitsAt(text, 4, 1);
    // A code outside 1 to 3, such as a blank or 0, falls back to 3, the multiplier 2.0.
    p.MultiplierCode = code >= 1 && code <= 3 ? code : 3;
    p.Boats = digitsAt(text, 5, 2);
    // A group digit of 0 or a non-digit becomes 1.
    p.FleetGroups = std::max(1, std::min(digitsAt(text, 7, 1), 3));
    p.FinalClass = digitsAt(text, 8, 2);
    p.FleetClasses = {digitsAt(text, 10, 2), digitsAt(text, 12, 2), digitsAt(text, 14, 2)};
    p.FleetOverall = digitsAt(text, 16, 2);
    p.OverallFinal = digitsAt(text, 18, 2);
    p.NotSailed = text[19] == '1';
    p.Sk2Used = p.Option && p.FleetGroups > 1;
    return p;
}

FinalParameters FinalParameters::read(store::DataModule& dm, int qualifying) {
    store::TableRows regatta(dm.table(store::TableId::Regatta));
    if (!regatta.isOpen()) return fromStored("", false, false, qualifying);
    const auto id = regatta.firstId();
    // A closed table or one without a record gives the defaults with both flags off.
    if (!id) return fromStored("", false, false, qualifying);
    return fromStored(regatta.text(*id, "MOF_Parameter"), regatta.flag(*id, "HTM_Param"),
                      regatta.flag(*id, "MOF_FinWf"), qualifying);
}

void FinalParameters::write(store::DataModule& dm) const {
    store::TableRows regatta(dm.table(store::TableId::Regatta));
    const auto id = regatta.firstId();
    store::Record r = id ? regatta.record(*id) : regatta.emptyRecord();
    regatta.set(r, "HTM_Param", Option);
    regatta.set(r, "MOF_FinWf", FinalRaceScored);
    regatta.set(r, "MOF_Parameter", storedText());
    if (id)
        regatta.update(*id, r);
    else
        regatta.insert(r);
}

int FinalParameters::plannedRoleOf(int classNo) const {
    // Unset class numbers are 0, so class 0 or below must not match them. Later checks win: a
    // class that is both the final class and the overall final gets 5.
    if (classNo <= 0) return 0;
    int role = 0;
    if (classNo == FinalClass) role = 3;
    for (int g = 1; g <= FleetGroups && g <= 3; ++g)
        if (classNo == fleetClass(g)) role = 4;
    if (FleetGroups > 1 && classNo == FleetOverall) role = 5;
    if (classNo == OverallFinal) role = 5;
    return role;
}

} // namespace kw::groups
