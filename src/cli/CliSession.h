#pragma once

#include "cli/PresetFileDialogs.h"
#include "platform/ConsolePlatform.h"
#include "store/ClassParams.h"
#include "store/DataModule.h"
#include "store/FileCopier.h"
#include "store/RecordRules.h"
#include "store/RegattaFileGroup.h"
#include "util/ErrorContext.h"

#include <ostream>
#include <string>

namespace kw::cli {

// What a verb needs to work on a regatta without a window: the tables with their record rules, the
// class parameters, the regatta file group, and a platform whose message boxes are written to
// standard error and answered as every verb answers them (answerAsTheCommandLine). The working tables of a
// verb are copies of the stored files that only its save stores, so they are not synced
// (WriteSafety::Scripted); a verb that opens work left unsaved by another program holds the only copy of it
// and asks for WriteSafety::Durable.
class CliSession {
public:
    explicit CliSession(std::ostream& err, store::WriteSafety safety = store::WriteSafety::Scripted);
    // A regatta still open (a verb that ended by a failure) is discarded: its working tables go.
    ~CliSession();
    CliSession(const CliSession&) = delete;
    CliSession& operator=(const CliSession&) = delete;

    // Closes the open regatta without storing anything (a verb that only reads, or a failed one).
    void discardRegatta();

    // For the run of a verb given --take-over: a lock of another computer on the group is taken over.
    // A lock of a running program of this computer never is.
    class TakeOver {
    public:
        explicit TakeOver(bool wanted) : before_(wanted_) { wanted_ = wanted; }
        ~TakeOver() { wanted_ = before_; }
        TakeOver(const TakeOver&) = delete;
        TakeOver& operator=(const TakeOver&) = delete;
        static bool wanted() { return wanted_; }

    private:
        static inline bool wanted_ = false;
        bool before_;
    };

    store::DataModule dm;
    store::ClassParams params;
    platform::ConsoleMessageBox messages;
    PresetFileDialogs dialogs;
    platform::NoDesktop desktop;
    platform::SystemClock clock;
    platform::Platform platform{messages, dialogs, desktop, clock};
    util::ErrorContext errors;
    store::FileCopier copier;
    store::RegattaFileGroup files{dm, params, platform, errors, copier};
    store::RecordRules rules{dm, params, messages, errors};
};

} // namespace kw::cli
