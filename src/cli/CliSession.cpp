#include "cli/CliSession.h"

#include "cli/CommandLine.h"
#include "cli/ScriptedAnswers.h"
#include "groups/QualifyingClass.h"

#include <vector>

namespace kw::cli {

namespace {

shell::ProgramFolders settingsFolders(const std::string& settingsFile) {
    shell::ProgramFolders folders;
    folders.settingsIniFile = settingsFile;
    return folders;
}

} // namespace

CliSession::CliSession(std::ostream& err, store::WriteSafety safety, const std::string& settingsFile)
    : messages(err), settings_(settingsFolders(settingsFile)), program(platform, settings_, safety),
      dm(program.data()), params(program.classParams()), errors(program.errors()), copier(program.copier()),
      files(program.files()), rules(program.rules()), engine(program.engine()),
      groupsAndFinals(program.groupsAndFinals()) {
    answerAsTheCommandLine(messages);
    // A verb's save stores the tables it wrote; the others' stored files already hold what it read.
    files.storeWrittenTablesOnly(true);
    // The qualifying class of a final is not kept by the command line between its runs: each run
    // finds it anew (readyGroupsAndFinal), and no settings file learns it.
    program.groupsAndFinals().links().storeQualifyingClass = [](int) {};
    // No entry window: the class roles are rebuilt where the desktop's entry window would open.
    files.links().prepareEntryWindow = [this] { rules.classParamsRebuild().rebuild(); };
    // Work a program left unsaved is never used or dropped by the way; only the recover verb decides.
    files.links().answerLeftWork = [this, &err](const std::string& mainFile, bool) {
        if (!files.droppedOperation().empty())
            err << "kielwasser-cli: " << mainFile << ": the unfinished operation \""
                << files.droppedOperation() << "\" was undone in the work left there\n";
        err << "kielwasser-cli: " << mainFile
            << " has unsaved work left by a program that ended without closing it;\n"
               "run \"kielwasser-cli recover "
            << mainFile << "\" first (or add --discard to keep it aside)\n";
        return platform::Answer::Cancel;
    };
    files.links().takeOverLock = [&err](const std::string& mainFile, const std::string&) {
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

bool CliSession::openGroup(const std::string& path) {
    dialogs.preset(path);
    if (!files.openRegatta()) return false;
    readyGroupsAndFinal();
    return true;
}

// After the regatta was opened: the qualifying class of a final given, the class roles rebuilt
// with it, the group classes collected.
void CliSession::readyGroupsAndFinal() {
    groupsAndFinals.final.Qualifying = groups::findQualifyingClass(params, groupsAndFinals.final);
    rules.classParamsRebuild().rebuild();
    groupsAndFinals.collectGroupClasses();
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

int CliSession::run(const std::string& group, Keep keep, const std::function<int()>& act) {
    if (!openGroup(group)) return kExitFailed;
    const int status = act();
    if (status != kExitDone || keep == Keep::Nothing) {
        discardRegatta();
        return status;
    }
    if (!files.save()) {
        discardRegatta();
        return kExitFailed;
    }
    files.closeRegatta();
    return kExitDone;
}

} // namespace kw::cli
