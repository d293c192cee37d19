#pragma once

#include "groups/GroupFinalScoring.h"
#include "groups/GroupsAndFinals.h"
#include "platform/ConsolePlatform.h"
#include "platform/Platform.h"
#include "scoring/ScoringEngine.h"
#include "store/ClassParams.h"
#include "store/DataModule.h"
#include "store/FileCopier.h"
#include "store/RecordRules.h"
#include "store/RegattaFileGroup.h"
#include "util/ErrorContext.h"

#include <chrono>
#include <memory>
#include <sstream>
#include <string>

namespace kw::live {

// A private copy of a regatta, opened as its own file group, from which the results server makes
// its pages. The scoring runs the pages need (the print-mode run of a class, as the print page
// makes it) write only into the copy's working tables: the regatta the office works on is never
// written. Messages of those runs are kept in `messages` and answered as the command line answers
// them; nothing is shown.
class SnapshotSession {
public:
    // Opens the group copied to `mainFile` (a folder of the server's own); nullptr when it cannot be
    // opened (`why` then holds the program's message).
    static std::unique_ptr<SnapshotSession> open(const std::string& mainFile, std::string& why);
    ~SnapshotSession();
    SnapshotSession(const SnapshotSession&) = delete;
    SnapshotSession& operator=(const SnapshotSession&) = delete;

    // When the regatta had the state of this copy (the save, or the moment it was copied).
    std::chrono::system_clock::time_point stateTime{};

private:
    SnapshotSession();
    class Dialogs : public platform::FileDialogs {
    public:
        std::string path;
        std::optional<std::string> openFile(const platform::FileDialogRequest&) override { return path; }
        std::optional<std::string> saveFile(const platform::FileDialogRequest&) override { return {}; }
        std::optional<std::string> chooseFolder(const std::string&, const std::string&) override {
            return {};
        }
    };

    std::ostringstream log_;

public:
    store::DataModule dm{store::WriteSafety::Fast};
    store::ClassParams params;
    platform::ConsoleMessageBox messages{log_};

private:
    Dialogs dialogs_;
    platform::NoDesktop desktop_;
    platform::SystemClock clock_;
    platform::Platform platform_{messages, dialogs_, desktop_, clock_};
    util::ErrorContext errors_;
    store::FileCopier copier_;

public:
    store::RegattaFileGroup files{dm, params, platform_, errors_, copier_};
    store::RecordRules rules{dm, params, messages, errors_};
    groups::GroupsAndFinals state{dm, params};
    groups::GroupFinalScoring links{state, messages};
    scoring::ScoringEngine engine{dm, params, platform_, errors_, links};
};

} // namespace kw::live
