#pragma once

#include "cli/CliSession.h"
#include "groups/GroupFinalScoring.h"
#include "groups/GroupsAndFinals.h"
#include "scoring/ScoringEngine.h"

namespace kw::cli {

// Group formation, final planning and the scoring engine with group and final scoring, on the
// regatta of a command-line session. The qualifying class of a final is not kept between runs of the
// tool (the desktop program keeps it in its settings).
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
        session_.rules.classParamsRebuild().rebuild();
        state.collectGroupClasses();
    }

private:
    CliSession& session_;

public:
    groups::GroupsAndFinals state;
    groups::GroupFinalScoring hooks;
    scoring::ScoringEngine engine;
};

} // namespace kw::cli
