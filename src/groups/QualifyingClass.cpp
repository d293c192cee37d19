/*
 * Finds the qualifying class: a defined primary class marked Final with no planned final role. A
 * single candidate wins outright; otherwise exactly one candidate with entries wins, e.g.
 * candidates 3 and 4 with boats only in 4 give 4; else 0.
 */
#include "groups/QualifyingClass.h"

#include "groups/FinalParameters.h"
#include "store/ClassParams.h"

#include <vector>

namespace kw::groups {

int findQualifyingClass(const store::ClassParams& params, const FinalParameters& final) {
    std::vector<int> candidates, withBoats;
    params.forEachDefined([&](int n, const store::ClassParam& p) {
        if (!p.Final || !p.isPrimary() || final.plannedRoleOf(n) != 0) return;
        candidates.push_back(n);
        if (p.EntryCount > 0) withBoats.push_back(n);
    });
    if (candidates.size() == 1) return candidates.front();
    return withBoats.size() == 1 ? withBoats.front() : 0;
}

} // namespace kw::groups
