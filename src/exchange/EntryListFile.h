#pragma once

#include "exchange/ResultFileInput.h"
#include "lists/RecordText.h"

#include <ostream>
#include <vector>

namespace kw::exchange {

// One entry of the class as the entry-list files write it.
struct EntryRow {
    lists::RecordText entry; // Segler
    lists::RecordText crew;  // its extra-crew record (persons 4 to 6); not found when it has none
};

// "Drucken von ..." of the print page: what the entry list shows right of the persons.
enum class PrintOf { ClubNames = 0, BoatType = 1, YardstickReason = 2, OrcFactors = 3 };

// The entries of a class (primary class or one of the secondary-class slots), in the order of the
// yacht-name index when yacht names alone are listed, of the bow-number index when bow numbers alone
// are listed, otherwise in key order.
std::vector<EntryRow> classEntries(store::DataModule& dm, const lists::FrameData& frame, int classNo);

// The entry-list file ("Mel_" + class name + ".txt"). `input` carries the class and the options (no
// boats are needed from a scoring run).
void writeEntryListFile(const ResultFileInput& input, const std::vector<EntryRow>& rows, PrintOf printOf,
                        std::ostream& out);

} // namespace kw::exchange
