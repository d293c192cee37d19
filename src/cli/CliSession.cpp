#include "cli/CliSession.h"

#include "cli/ScriptedAnswers.h"

namespace kw::cli {

CliSession::CliSession(std::ostream& err, store::WriteSafety safety) : dm(safety), messages(err) {
    answerAsTheCommandLine(messages);
    rules.links().markChanged = [this] { files.markChanged(); };
    rules.links().takeNewRegattaPost = [this] { return files.takeNewRegattaPost(); };
    rules.classParamsRebuild().links().createCrewTable = [this] { return files.createCrewTable(); };
    rules.install();
    files.hooks().prepareEntryWindow = [this] { rules.classParamsRebuild().rebuild(); };
    files.hooks().regattaClosed = [this] { rules.regattaClosed(); };
    // Work a program left unsaved is never used or dropped by the way; only the recover verb decides.
    files.hooks().answerLeftWork = [&err](const std::string& mainFile, bool) {
        err << "kielwasser-cli: " << mainFile
            << " has unsaved work left by a program that ended without closing it;\n"
               "run \"kielwasser-cli recover "
            << mainFile << "\" first (or add --discard to keep it aside)\n";
        return platform::Answer::Cancel;
    };
}

CliSession::~CliSession() {
    try {
        discardRegatta();
    } catch (...) {
        // Nothing more can be done for working tables that cannot be removed.
    }
}

void CliSession::discardRegatta() {
    if (!files.isOpen()) return;
    files.markUnchanged();
    try {
        if (files.closeRegatta()) return;
    } catch (const std::exception&) {
        // A failed write (a full disk) stopped the close half-way; the regatta is dropped below.
    }
    files.discard();
}

} // namespace kw::cli
