#pragma once

// The program's objects for the life of a run, and the wiring between them: the error context,
// the data module with all tables and views, the class parameters, the regatta file group and the
// main window's model. The desktop program and the tests build one; windows get what they need
// from it.
//
//   Program program(platform, settings);
//   MainWindow window(program.mainForm(), ...);
//   program.files().openRegatta();

#include "exchange/RegattaCsvExport.h"
#include "exchange/RegattaCsvImport.h"
#include "groups/GroupFinalScoring.h"
#include "groups/GroupsAndFinals.h"
#include "lists/FrameData.h"
#include "scoring/ScoringEngine.h"
#include "shell/RegattaState.h"
#include "shell/RegistrationCommands.h"
#include "shell/TMainForm.h"
#include "shell/TOption.h"
#include "store/ClassParams.h"
#include "store/DataModule.h"
#include "store/FileCopier.h"
#include "store/RecordRules.h"
#include "store/RegattaFileGroup.h"
#include "util/ErrorContext.h"

namespace kw::shell {

class Settings;

class Program : private RegattaState {
public:
    // Every post is on the disk before it returns: the working tables write through SQLite's
    // write-ahead log, which costs a fraction of a millisecond per post, and what was typed since the
    // last save is offered for recovery when the program died.
    Program(platform::Platform& platform, Settings& settings,
            store::WriteSafety safety = store::WriteSafety::Durable);
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    platform::Platform& platform() { return platform_; }
    Settings& settings() { return settings_; }
    util::ErrorContext& errors() { return errors_; }
    store::DataModule& data() { return data_; }
    store::ClassParams& classParams() { return classParams_; }
    store::RegattaFileGroup& files() { return files_; }
    // Copies the group's files; its last failure explains a save that failed.
    store::FileCopier& copier() { return copier_; }
    TMainForm& mainForm() { return mainForm_; }
    TOption& options() { return options_; }
    store::RecordRules& rules() { return rules_; }
    // The page links of the record rules while no entry window is there.
    store::EntryWindowLinks& noPages() { return noPages_; }
    // The scoring engine with its working model, for the scoring page, the print page and the files.
    scoring::ScoringEngine& engine() { return engine_; }
    groups::GroupFinalScoring& groupFinalLinks() { return groupFinal_; }
    // The group settings and final parameters of the open regatta.
    groups::GroupsAndFinals& groupsAndFinals() { return groupsAndFinals_; }
    // The frame of every printed list and result file: the regatta's options, the organising club
    // and pictures of the settings file, and the time of now.
    lists::FrameData listFrame();
    // The registration import with its dialog and protocol window.
    RegistrationCommands& registrations() { return registrations_; }

private:
    // RegattaState, for the main window's exit prompt.
    bool isOpen() const override { return files_.isOpen(); }
    bool closeRegatta() override;

    void plugInFileCommands();
    void plugInOptions();
    void plugInRules();
    void plugInCsvCommands();
    void plugInRegattaFolder();
    void plugInEngine();
    void plugInGroupsAndFinals();
    float currentFactor() const;
    void regattaStateChanged();

    platform::Platform& platform_;
    Settings& settings_;
    util::ErrorContext errors_;
    store::DataModule data_;
    store::ClassParams classParams_;
    store::FileCopier copier_;
    store::RegattaFileGroup files_;
    TMainForm mainForm_;
    TOption options_;
    store::EntryWindowLinks noPages_;
    store::RecordRules rules_;
    exchange::RegattaCsvExport csvExport_;
    exchange::RegattaCsvImport csvImport_;
    groups::GroupsAndFinals groupsAndFinals_;
    groups::GroupFinalScoring groupFinal_;
    scoring::ScoringEngine engine_;
    RegistrationCommands registrations_;
};

} // namespace kw::shell
