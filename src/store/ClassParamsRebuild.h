#pragma once

#include "store/FinalClassNumbers.h"
#include "store/Value.h"

#include <functional>
#include <string>

namespace kw::store {

class CrewRows;
struct RuleContext;

// Refreshes the class parameters from the class table: called when the class page is left, after a
// regatta was created or opened, and by whatever changed class records that others must see. Copies
// the scoring settings of every class record, derives the largest crew size and the "any" flags,
// gives classes of a championship final their roles, pads short race marks and stores them back,
// creates the crew table when a class needs crew members 4 to 6, and shows or hides the group and
// final pages. The marks, LastPlaceGiven and the run flags of the scoring are kept.
class ClassParamsRebuild {
public:
    struct Links {
        // The class numbers of the championship final as final planning holds them; by default they
        // are read from the Regatta record, without a qualifying class.
        std::function<FinalClassNumbers()> finalClasses;
        // Creates the crew table for the open regatta (the file group); true when it now exists.
        std::function<bool()> createCrewTable;
    };

    ClassParamsRebuild(RuleContext& context, CrewRows& crewRows);

    Links& links() { return links_; }

    // Does nothing while the class table is closed.
    void rebuild();

private:
    void readClass(int n, const Record& r, const FinalClassNumbers& finals);
    void padRaceMarks();
    void ensureCrewTable();
    void showPages();
    FinalClassNumbers finalClasses() const;

    RuleContext& context_;
    CrewRows& crewRows_;
    Links links_;
};

} // namespace kw::store
