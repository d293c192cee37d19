#pragma once

#include "groups/GroupsAndFinals.h"
#include "store/TableRows.h"

#include <functional>
#include <vector>

#include <cstdint>
#include <string>

namespace kw::scoring {
class ScoringEngine;
}

namespace kw::groups {

// The steps of group formation on the entries of the open regatta: the checks with their error
// codes, the Meander and colour assignments, gold and silver groups, fixing the races sailed,
// scoring the overall group class, the manual assignment, random qualification ranks and the reset.
// A step that fails changes no entry and no class record.
class GroupFormation {
public:
    enum Error {
        NoError = 0,
        NoOverallClass = 1,    // no secondary class with group scoring
        TooFewGroups = 2,      // fewer primary group classes than planned groups
        OnlyOnePrimary = 3,    // colour groups need two primary group classes
        QualiIncomplete = 4,   // an entry has no qualification rank
        NoSuchClass = 5,       // gold or silver class missing
        NotGroupPrimary = 6,   // gold or silver class no primary group class
        OverallIncomplete = 7, // an entry is not in the overall group class
    };

    GroupFormation(GroupsAndFinals& state, scoring::ScoringEngine* engine) : state_(state), engine_(engine) {}

    // The text of an error code, naming the classes and numbers of the failed step.
    std::string errorMessage(int code) const;

    // D: enough group classes for `planned` Meander groups (or, for colours, two); clears the slots
    // beyond the planned groups. Remembers the information kind (1 colours, 2 Meander).
    int groupCheck(bool meander, int planned);
    // The information shown after a step without error before any race was sailed; empty when none.
    std::string informationText() const;
    // Each step of the wizard starts without information to show.
    void clearInformation() { infoKind_ = 0; }
    // E: every entry has a qualification rank.
    int qualificationCheck() const;
    // F: boats in Meander order over the planned groups, by QualRg before races, else by GesamtRg.
    void meanderAssignment();
    // G: colour letters dealt again when `recolour` is set; each boat sails in the class of its
    // letter under the pair choice.
    void colourAssignment(bool recolour, int pairs);
    // H: the first `goldBoats` boats by overall rank into the gold class, the others into the silver
    // class; GrupArt becomes 3 and the settings are stored.
    int goldSilver(int goldClass, int silverClass, int goldBoats);
    // I: the races scored so far in the group classes keep their stored points (mark "1" becomes "2").
    void fixSailedRaces();
    // J: the overall group class and, before it, its group classes are scored with their stored
    // marks (only after races were sailed). Error 7 when an entry is not in the overall class.
    int scoreOverallClass();
    // L1: before any race, the colour letters and classes of every entry are emptied.
    void clearAssignment();
    // L4: every boat has its class (Meander) or colour letter; GrupArt 4 becomes 1 and 5 becomes 2.
    bool manualAssignmentComplete() const;
    void endManualAssignment();
    // M: ranks 1 to the number of entries in random order.
    void randomQualification(std::uint32_t seed);
    // N: back to no group formation.
    void reset();

    // The primary class a colour letter sails in under a pair choice (0 for no letter).
    int colourClass(char letter, int pairs) const;
    // The group (1 to n) of the boat at position p (0-based) in Meander order over n groups.
    static int meanderGroup(int p, int n);

    // L2 and L3 for one entry, as typed into the grid.
    void setEntryGroup(const std::string& key, char letter, int classNo);
    void setEntryClass(const std::string& key, int classNo);
    void clearEntry(const std::string& key, bool letterToo);

private:
    // The entries in the order of a rank (QualRg or GesamtRg), ascending, boats without one last;
    // equal ranks keep the key order.
    std::vector<store::RecordId> entriesByRank(const char* rankField) const;
    void writeEntries(const std::function<void(store::Record&, const store::TableRows&, std::size_t)>& change,
                      const std::vector<store::RecordId>& ids);

    GroupsAndFinals& state_;
    scoring::ScoringEngine* engine_;
    int infoKind_ = 0;
    std::string classList_;
    int primaryCount_ = 0;
    int planned_ = 0;
    int failedClass_ = 0;
};

} // namespace kw::groups
