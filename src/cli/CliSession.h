#pragma once

#include "cli/PresetFileDialogs.h"
#include "platform/ConsolePlatform.h"
#include "shell/Program.h"
#include "shell/Settings.h"
#include "store/RegattaFileGroup.h"

#include <functional>
#include <ostream>
#include <string>

namespace kw::cli {

// The command line's program: the same `shell::Program` the desktop program builds (tables with
// their record rules, class parameters, regatta file group, scoring engine with the group and
// final rules, options), on a platform whose message boxes are written to standard error and
// answered as every verb answers them (answerAsTheCommandLine), and whose file dialogs take the
// paths of the command line. The working tables of a verb are copies of the stored files that only
// its save stores, so they are not synced (WriteSafety::Scripted); a verb that opens work left
// unsaved by another program holds the only copy of it and asks for WriteSafety::Durable.
// `settingsFile` is the settings INI file the verb reads (the organising club, the pictures, the
// defaults of a new regatta); empty: none.
class CliSession {
public:
    explicit CliSession(std::ostream& err, store::WriteSafety safety = store::WriteSafety::Scripted,
                        const std::string& settingsFile = {});
    // A regatta still open (a verb that ended by a failure) is discarded: its working tables go.
    ~CliSession();
    CliSession(const CliSession&) = delete;
    CliSession& operator=(const CliSession&) = delete;

    // Opens the group `path` as the desktop's open command does and readies its groups and final.
    bool openGroup(const std::string& path);
    // Closes the open regatta without storing anything (a verb that only reads, or a failed one).
    void discardRegatta();

    // What a verb's work on its group ends in.
    enum class Keep {
        Changes, // the work is saved into the group
        Nothing  // the group stays as it was stored (a verb that reads, or writes files beside it)
    };
    // The tail every verb on an existing group shares: opens `group`, runs `act` (its exit status),
    // then saves the group when `keep` asks for it and the act succeeded, and otherwise leaves the
    // group as stored. A save that fails leaves the group as it was and gives status 1. An act may
    // discard the regatta itself before it writes its own files.
    int run(const std::string& group, Keep keep, const std::function<int()>& act);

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

    platform::ConsoleMessageBox messages;
    PresetFileDialogs dialogs;
    platform::NoDesktop desktop;
    platform::SystemClock clock;
    platform::Platform platform{messages, dialogs, desktop, clock};

private:
    shell::Settings settings_;

public:
    shell::Program program;
    store::DataModule& dm;
    store::ClassParams& params;
    util::ErrorContext& errors;
    store::FileCopier& copier;
    store::RegattaFileGroup& files;
    store::RecordRules& rules;
    scoring::ScoringEngine& engine;
    groups::GroupsAndFinals& groupsAndFinals;

private:
    void readyGroupsAndFinal();
};

} // namespace kw::cli
