#pragma once

#include <array>
#include <string>

namespace kw::store {

// The class numbers of a championship final that decide the final roles of the classes: the
// qualifying class, the final class, the primary classes of up to three fleet-final start groups
// and the secondary class for the overall result of the fleet final (0 where none is set).
struct FinalClassNumbers {
    int qualifying = 0;
    int finalClass = 0;
    std::array<int, 3> fleetGroups{};
    int fleetOverall = 0;

    // From the positional final parameters of the Regatta record (MOF_Parameter; a text shorter
    // than 20 characters reads as all zeros) and the qualifying class of the settings.
    static FinalClassNumbers fromParameters(const std::string& mofParameter, int qualifyingClass);

    // The role of class n among these numbers, by the order qualifying 1, final 3, fleet-final
    // group 4, fleet overall 5 (a later match wins); 0 when n is none of them.
    int roleOf(int n) const;
};

} // namespace kw::store
