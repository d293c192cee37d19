#pragma once

#include "entry/EntryLookups.h"
#include "entry/TDlgMehrKl.h"
#include "entry/TFormA.h"
#include "entry/TSheetErgebnisse.h"
#include "entry/TSheetKlassen.h"
#include "entry/TSheetSegler.h"
#include "entry/TSheetWf.h"
#include "store/EntryWindowLinks.h"

namespace kw::entry {

class TSheetWertung;

// The entry window with its class, entry and race-protocol pages and the class choice dialog, and
// what the record rules ask of them (the page links). Further pages are added to `window` by the
// parts of the program that own them.
//
//   EntryPages pages(dm, params, messages, links, lookups);
//   rules.setPageLinks(pages);
//   files.links().prepareEntryWindow = [&] { pages.window.regattaOpened(); };
class EntryPages : public store::EntryWindowLinks {
public:
    EntryPages(store::DataModule& dm, store::ClassParams& params, platform::MessageBox& messages,
               EntryLinks& links, EntryLookups& lookups);

    TDlgMehrKl classChoice;
    TSheetKlassen klassen;
    TSheetSegler segler;
    TSheetWf protokoll;
    TFormA window;

    // Around a save the tables are closed and opened again: what the entry and protocol pages show is
    // remembered before and chosen again afterwards, with the checks of a typed choice.
    void rememberShown();
    void restoreShown();

    // --- store::EntryWindowLinks
    std::optional<std::string> classNumberFieldText() override { return klassen.classNumberFieldText(); }
    bool classNumberFieldModified() override { return klassen.classNumberFieldModified(); }
    void clearClassNumberFieldModified() override { klassen.clearClassNumberFieldModified(); }
    void focusClassNumberField() override { klassen.focusClassNumberField(); }
    int entryPageClass() override { return segler.currentClass(); }
    void startNewEntry(bool nationalityCodes) override { segler.startNewEntry(nationalityCodes); }
    bool runPendingEntryFieldChecks(store::View&) override { return segler.runPendingFieldChecks(); }
    bool runEntryLookupChecks(store::View&) override { return segler.runLookupChecks(); }
    void focusSailNumberField() override { segler.focusSailNumberField(); }
    void suspendCrewLink() override { segler.suspendCrewLink(); }
    void resumeCrewLink() override { segler.resumeCrewLink(); }
    int protocolPageClass() override { return protocolClass(); }
    void protocolStored(store::View& wf, bool inserted) override { protokoll.protocolStored(wf, inserted); }
    bool runPendingResultFieldChecks(store::View&) override {
        return !ergebnisse || ergebnisse->runPendingResultFieldChecks();
    }

    // The results page, added to the window by the program when it is there.
    TSheetErgebnisse* ergebnisse = nullptr;
    // The group and final pages, added by the program; offered while the classes ask for them.
    page::EntryPage* gruppen = nullptr;
    page::EntryPage* finale = nullptr;
    void showGroupPage(bool visible) override {
        if (gruppen) gruppen->setVisible(visible);
    }
    void showFinalPage(bool visible) override {
        if (finale) finale->setVisible(visible);
    }
    void focusRaceNumberField() override { protokoll.EdWfNr.setFocus(); }

    // The scoring page, added to the window by the program when it is there.
    TSheetWertung* wertung = nullptr;
    // The class chosen last on any page of classes (the class page's current class when that page
    // was left): the entry, protocol, results and scoring pages start on it when they show no class.
    int lastClass() const { return lastClass_; }
    // Another regatta: no class chosen yet.
    void forgetLastClass() { lastClass_ = 0; }

private:
    int classShownOn(page::EntryPage& page) const;
    void pageLeft(page::EntryPage& page);
    void pageEntering(page::EntryPage& page);

    store::DataModule& dm_;
    store::ClassParams& params_;
    int lastClass_ = 0;
    std::string entryClassText_;
    TSheetWf::Shown protocolShown_;
    int protocolClass() const { return protokoll.protocolPageClass(); }
};

} // namespace kw::entry
