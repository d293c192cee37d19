#pragma once

#include "store/BoatTypeRules.h"
#include "store/ClassNumberCheck.h"
#include "store/ClassParamsRebuild.h"
#include "store/ClassRules.h"
#include "store/ClubRules.h"
#include "store/CrewRows.h"
#include "store/EntryKeyCheck.h"
#include "store/EntryNumbering.h"
#include "store/EntryRules.h"
#include "store/ProtocolRules.h"
#include "store/ResultRules.h"
#include "store/RuleContext.h"
#include "store/StammRules.h"

namespace kw::store {

// The record rules of every view of the data module: what is checked before a record is stored or
// deleted, which defaults and keys a record gets, and what follows a store or delete (dependent
// rows, running numbers, class parameters, the regatta's changed flag). One object for the run of
// the program; install() puts its handlers into the views' record events.
//
//   RecordRules rules(dm, params, messages, errors);
//   rules.links().markChanged = [&] { files.markChanged(); };
//   rules.links().takeNewRegattaPost = [&] { return files.takeNewRegattaPost(); };
//   rules.classParamsRebuild().links().createCrewTable = [&] { return files.createCrewTable(); };
//   rules.install();
//   { ScopedSwitch importing(rules.state().importRunning); ... }   // the exchange import
//
// The pages of the entry window hand in their links with setPageLinks(); until then the rules read
// the typed values from the records themselves.
class RecordRules {
public:
    RecordRules(DataModule& dm, ClassParams& params, platform::MessageBox& messages,
                util::ErrorContext& errors);
    RecordRules(const RecordRules&) = delete;
    RecordRules& operator=(const RecordRules&) = delete;

    // Sets the record events of every view (replacing what was there).
    void install();

    void setPageLinks(EntryWindowLinks& links) { context_.pageLinks = &links; }

    // The switches other operations set: importRunning (exchange import), resultEntryRace (results
    // page), multipleSelectionDelete, regattaPostMarksChanged (options dialog), classParamsLoading.
    RuleState& state() { return context_.state; }
    RememberedValues& memory() { return context_.memory; }
    RegattaLinks& links() { return context_.links; }

    ClassParamsRebuild& classParamsRebuild() { return rebuild_; }
    ClassNumberCheck& classNumberCheck() { return classNumberCheck_; }
    EntryKeyCheck& entryKeyCheck() { return entryKeyCheck_; }
    EntryRules& entryRules() { return entryRules_; }
    CrewRows& crewRows() { return crewRows_; }
    EntryNumbering& numbering() { return numbering_; }
    ProtocolKeyList& protocolKeys() { return protocolRules_.keys(); }

    // The regatta was closed: the remembered values and the protocol key list are forgotten.
    void regattaClosed();

private:
    void installRegatta();
    void installClasses();
    void installEntries();
    void installResults();
    void installProtocols();
    void installMasterFiles();
    void markOnPost(ViewId id, bool unlessLoading);
    void markOnDelete(ViewId id);
    void markUnlessLoading();
    View& view(ViewId id) { return context_.dm.view(id); }

    EntryWindowLinks defaultLinks_;
    RuleContext context_;
    CrewRows crewRows_;
    EntryNumbering numbering_;
    ClassParamsRebuild rebuild_;
    ClassNumberCheck classNumberCheck_;
    EntryKeyCheck entryKeyCheck_;
    ClassRules classRules_;
    EntryRules entryRules_;
    ResultRules resultRules_;
    ProtocolRules protocolRules_;
    ClubRules clubRules_;
    BoatTypeRules boatTypeRules_;
    StammRules stammRules_;
};

} // namespace kw::store
