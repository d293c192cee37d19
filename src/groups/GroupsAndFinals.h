#pragma once

#include "groups/FinalParameters.h"
#include "groups/GroupSettings.h"
#include "store/FinalClassNumbers.h"

#include <functional>

namespace kw::store {
class ClassParams;
class DataModule;
} // namespace kw::store

namespace kw::groups {

// The group settings and the final parameters of the open regatta, held in memory while it is open;
// the group page, the group wizard, the final page and the scoring of group and final classes share
// them.
class GroupsAndFinals {
public:
    struct Links {
        std::function<void()> markChanged;             // the regatta has unsaved changes
        std::function<void(int)> storeQualifyingClass; // into the settings
        std::function<void()> finalRaceScored;         // a run scored the final race
        std::function<void()> rebuildClassParams;      // after class records were changed
    };

    GroupsAndFinals(store::DataModule& dm, store::ClassParams& params) : dm_(dm), params_(params) {}

    Links& links() { return links_; }
    store::DataModule& data() { return dm_; }
    store::ClassParams& params() { return params_; }

    GroupSettings group;
    FinalParameters final;

    // Reads the settings of the regatta just opened and collects its group classes.
    void regattaOpened(int qualifyingClass);
    void regattaClosed();

    // Fills the group class slots from the classes marked for group scoring (primary ones into
    // slots 1 to 4, secondary ones into 5 and 6) and sets GrupWfn when a primary group class has a
    // scored race. With gold and silver groups, slots 1 and 2 hold the gold and silver class.
    void collectGroupClasses();
    // Writes the group settings into the Regatta record; the regatta is changed.
    void storeGroupSettings();
    // Writes the final parameters into the Regatta record; the regatta is changed.
    void storeFinalParameters();
    // The results of `race`, sailed in an earlier group assignment, are to be edited: every boat
    // whose result names another group class sails in that class for the time of the entry; its
    // present class is kept in SavePKl.
    void switchToAssignmentOf(int race);
    // Every boat back in its present group class (SavePKl), e.g. before the regatta is saved.
    void undoTemporaryAssignment();
    // All results were deleted and no primary group class has a scored race left: group formation
    // starts again from its first stage, and the overall group class has no race marked.
    void resetAfterResultsDeleted();
    // Whether the regatta has a championship final at all (a class marked MO-F).
    bool anyFinalClass() const;

    // The class numbers that give the classes their final roles at a rebuild.
    store::FinalClassNumbers finalClassNumbers() const;

    void markChanged() const {
        if (links_.markChanged) links_.markChanged();
    }
    void rebuildClassParams() const {
        if (links_.rebuildClassParams) links_.rebuildClassParams();
    }

private:
    store::DataModule& dm_;
    store::ClassParams& params_;
    Links links_;
};

} // namespace kw::groups
