#pragma once

#include "cli/CliSession.h"
#include "groups/GroupFinalScoring.h"
#include "groups/GroupsAndFinals.h"
#include "scoring/ScoringEngine.h"

#include <vector>

namespace kw::cli {

// Group formation, final planning and the scoring engine with group and final scoring, on the
// regatta of a command-line session. Every verb that scores (score, groups, final and the list and
// file verbs) takes its engine from here, so that a group or final class is scored alike by all.
class GroupFinalSession {
public:
    explicit GroupFinalSession(CliSession& session)
        : session_(session), state(session.dm, session.params), hooks(state, session.messages),
          engine(session.dm, session.params, session.platform, session.errors, hooks) {
        state.links().markChanged = [this] { session_.files.markChanged(); };
        state.links().rebuildClassParams = [this] { session_.rules.classParamsRebuild().rebuild(); };
        session.rules.classParamsRebuild().links().finalClasses = [this] {
            return state.finalClassNumbers();
        };
        engine.setChangedHandler([this] { session_.files.markChanged(); });
    }
    GroupFinalSession(const GroupFinalSession&) = delete;
    GroupFinalSession& operator=(const GroupFinalSession&) = delete;

    // After the regatta was opened: the settings read, the class roles given, the group classes
    // collected.
    void regattaOpened() {
        state.regattaOpened(0);
        state.final.Qualifying = qualifyingClass();
        session_.rules.classParamsRebuild().rebuild();
        state.collectGroupClasses();
    }

    // The qualifying class of a final, which the tool does not keep between runs: the one primary
    // class marked MO-F that is none of the planned final classes (among several, the one that has
    // boats); 0 when that leaves none or more than one.
    int qualifyingClass() const {
        std::vector<int> candidates, withBoats;
        session_.params.forEachDefined([&](int n, const store::ClassParam& p) {
            if (!p.Final || !p.isPrimary() || state.final.plannedRoleOf(n) != 0) return;
            candidates.push_back(n);
            if (p.EntryCount > 0) withBoats.push_back(n);
        });
        if (candidates.size() == 1) return candidates.front();
        return withBoats.size() == 1 ? withBoats.front() : 0;
    }

private:
    CliSession& session_;

public:
    groups::GroupsAndFinals state;
    groups::GroupFinalScoring hooks;
    scoring::ScoringEngine engine;
};

} // namespace kw::cli
