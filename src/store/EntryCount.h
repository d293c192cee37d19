#pragma once

// The entry count per class: every entry counts once for its primary class and once more for each
// secondary slot naming a class. The counts go into Klassen.Anz_Segler and the class parameters.
//
//   std::array<int, 16> counts = recountEntries(dm, &classParams);

#include <array>

namespace kw::store {

class ClassParams;
class DataModule;

// Counts over the Segler table (class numbers 0 to 15; others are ignored), writes every Klassen
// record whose Anz_Segler differs and the counts of classes 1 to 15 into the parameters when given.
// Views keep their index, filter and position.
std::array<int, 16> recountEntries(DataModule& dm, ClassParams* params);

} // namespace kw::store
