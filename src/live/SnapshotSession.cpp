#include "live/SnapshotSession.h"

#include "groups/QualifyingClass.h"
#include "lists/ListProducer.h"
#include "scoring/RunChecks.h"

#include <vector>

namespace kw::live {

SnapshotSession::SnapshotSession() {
    // The answers of the command line: a run with as many discards as races goes on.
    messages.answerQuestion(scoring::RunChecks::kDiscardsQuestion, platform::Answer::No);
    messages.answerQuestion(lists::ListProducer::kCapacityQuestion, platform::Answer::Yes);
    rules.links().markChanged = [this] { files.markChanged(); };
    rules.links().takeNewRegattaPost = [this] { return files.takeNewRegattaPost(); };
    rules.classParamsRebuild().links().createCrewTable = [this] { return files.createCrewTable(); };
    rules.install();
    files.links().prepareEntryWindow = [this] { rules.classParamsRebuild().rebuild(); };
    files.links().regattaClosed = [this] { rules.regattaClosed(); };
    // The copy lies in a folder of the server's own: nothing another program left can be there.
    files.links().answerLeftWork = [](const std::string&, bool) { return platform::Answer::Cancel; };
    files.links().takeOverLock = [](const std::string&, const std::string&) { return false; };
    state.links().markChanged = [this] { files.markChanged(); };
    state.links().rebuildClassParams = [this] { rules.classParamsRebuild().rebuild(); };
    rules.classParamsRebuild().links().finalClasses = [this] { return state.finalClassNumbers(); };
    engine.setChangedHandler([this] { files.markChanged(); });
}

SnapshotSession::~SnapshotSession() {
    try {
        if (!files.isOpen()) return;
        files.markUnchanged();
        if (!files.closeRegatta()) files.discard();
    } catch (...) {
        // The copy's folder goes with it; nothing more can be done here.
    }
}

std::unique_ptr<SnapshotSession> SnapshotSession::open(const std::string& mainFile, std::string& why) {
    std::unique_ptr<SnapshotSession> session(new SnapshotSession());
    session->dialogs_.path = mainFile;
    if (!session->files.openRegatta()) {
        why = session->log_.str();
        return nullptr;
    }
    session->state.regattaOpened(0);
    session->state.final.Qualifying = groups::findQualifyingClass(session->params, session->state.final);
    session->rules.classParamsRebuild().rebuild();
    session->state.collectGroupClasses();
    return session;
}

} // namespace kw::live
