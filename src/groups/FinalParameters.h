#pragma once

#include <array>
#include <string>

namespace kw::store {
class DataModule;
}

namespace kw::groups {

// The parameters of a championship final: which race is the final, how many boats sail it, the
// points multiplier, the classes of the final, of the fleet-final start groups and of the overall
// results. Stored in the Regatta record: HTM_Param (the option), MOF_FinWf (final race scored) and
// the 20 characters of MOF_Parameter; the qualifying class is kept in the settings.
struct FinalParameters {
    bool PhaseBegun = false;
    bool Option = false;          // the next race is sailed as the final (HTM_Param)
    bool FinalRaceScored = false; // MOF_FinWf
    int FinalRace = 0;
    int Boats = 10;
    int MultiplierCode = 3; // 1: 1.0, 2: 1.5, 3: 2.0
    int Qualifying = 0;
    int FinalClass = 0;
    int FleetGroups = 1;
    bool Sk2Used =
        false; // the fleet boats were dealt into more than one group (SK2 holds the fleet overall class)
    std::array<int, 3> FleetClasses{};
    int FleetOverall = 0;
    int OverallFinal = 0;
    bool NotSailed = false; // the fleet final was not sailed

    float multiplier() const { return 1.0f + 0.5f * float(MultiplierCode - 1); }
    // 1.0, 1.5 or 2.0 as a code 1 to 3; 0 for any other value.
    static int multiplierCodeOf(float multiplier);
    int fleetClass(int group) const { return FleetClasses.at(std::size_t(group - 1)); }

    // The 20 characters of MOF_Parameter.
    std::string storedText() const;
    // From the stored form; a text shorter than 20 characters leaves the defaults.
    static FinalParameters fromStored(const std::string& text, bool option, bool finalRaceScored,
                                      int qualifying);

    static FinalParameters read(store::DataModule& dm, int qualifying);
    // Writes HTM_Param, MOF_FinWf and MOF_Parameter, inserting the Regatta record when there is none.
    void write(store::DataModule& dm) const;

    // The role a class gets from these numbers: 3 final class, 4 fleet group class, 5 fleet overall
    // class (the classes in use by the number of fleet groups), 0 otherwise.
    int plannedRoleOf(int classNo) const;
};

} // namespace kw::groups
