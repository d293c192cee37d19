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
    files.hooks().answerLeftWork = [this, &err](const std::string& mainFile, bool) {
        if (!files.droppedOperation().empty())
            err << "kielwasser-cli: " << mainFile << ": the unfinished operation \""
                << files.droppedOperation() << "\" was undone in the work left there\n";
        err << "kielwasser-cli: " << mainFile
            << " has unsaved work left by a program that ended without closing it;\n"
               "run \"kielwasser-cli recover "
            << mainFile << "\" first (or add --discard to keep it aside)\n";
        return platform::Answer::Cancel;
    };
    files.hooks().takeOverLock = [&err](const std::string& mainFile, const std::string&) {
        if (TakeOver::wanted()) return true;
        err << "kielwasser-cli: " << mainFile
            << " is locked by another computer; if that computer no longer uses the regatta,\n"
               "add --take-over to take its lock over\n";
        return false;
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
