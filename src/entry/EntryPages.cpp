/*
 * Wires the class, entry and protocol pages into the entry window and carries one class number
 * from page to page. Leaving any page stores the defined class that page showed in lastClass_.
 * Entering a page whose class field is blank types that class into the field and runs the field's
 * exit handler, so the page loads it exactly as if the operator had typed it. rememberShown() and
 * restoreShown() bracket a save in the same way: they keep the entry page's class text and the
 * protocol page's shown state, then choose them again afterwards.
 */
#include "entry/EntryPages.h"

#include "entry/TSheetWertung.h"
#include "store/ClassNumberCheck.h"
#include "store/ClassParams.h"
#include "store/DataModule.h"
#include "util/Padding.h"

namespace kw::entry {

// classChoice is declared before protokoll, so it is already built when its reference is passed to
// protokoll. The pages are added only in the body, after every member exists.
EntryPages::EntryPages(store::DataModule& dm, store::ClassParams& params, platform::MessageBox& messages,
                       EntryLinks& links, EntryLookups& lookups)
    : classChoice(params), klassen(dm, messages, links), segler(dm, params, messages, links, lookups),
      protokoll(dm, params, messages, links, classChoice), dm_(dm), params_(params) {
    window.addPage(klassen);
    window.addPage(segler);
    window.addPage(protokoll);
    // Both hooks get the page concerned: leaving records its class, entering presets the class
    // chosen last.
    window.OnPageLeaving = [this](page::EntryPage& page) { pageLeft(page); };
    window.OnPageEntering = [this](page::EntryPage& page) { pageEntering(page); };
}

// ---- the class chosen last

namespace {

// A class typed into a page's class field, as the operator would type it.
void typeClass(page::Edit& field, int classNo, void (*exit)(EntryPages&), EntryPages& pages) {
    // The modified flag makes the exit handler treat the text as a typed change and run its
    // checks; without it the value could be taken as unchanged.
    field.setText(std::to_string(classNo));
    field.setModified(true);
    exit(pages);
}

} // namespace

// Gives 0 for any page without a class of its own, such as the group and final pages. ergebnisse
// and wertung may be null, which never equals the address of a real page.
int EntryPages::classShownOn(page::EntryPage& page) const {
    if (&page == &klassen) {
        const store::View& k = dm_.view(store::ViewId::Klassen);
        return k.isOpen() && !k.isEmpty() ? k.asInt("KlNr") : 0;
    }
    if (&page == &segler) return segler.currentClass();
    if (&page == &protokoll) return protokoll.protocolPageClass();
    if (&page == ergebnisse)
        return store::ClassNumberCheck::classNumberOf(util::removeBlanks(ergebnisse->EdErgKlNr.text()));
    if (&page == wertung) return wertung->currentClass();
    return 0;
}

void EntryPages::pageLeft(page::EntryPage& page) {
    const int n = classShownOn(page);
    // An undefined or invalid number leaves lastClass_ unchanged, so passing through a page
    // without a class keeps the earlier choice.
    if (store::ClassParams::isClassNumber(n) && params_.at(n).Defined) lastClass_ = n;
}

// A page that shows no class starts on the class chosen last; the entry and results pages only on a
// primary class (a secondary class is only shown there, with a message).
void EntryPages::pageEntering(page::EntryPage& page) {
    const int n = lastClass_;
    // lastClass_ is 0 until a class page has been left with a defined class, and then nothing is
    // preset.
    if (!store::ClassParams::isClassNumber(n) || !params_.at(n).Defined) return;
    const bool primary = !params_.at(n).isSecondary();
    if (&page == &klassen) {
        store::View& k = dm_.view(store::ViewId::Klassen);
        // The class page moves only when its view is open, not in edit mode, and not already on
        // class n.
        if (k.isOpen() && !k.isEditing() && (k.isEmpty() || k.asInt("KlNr") != n)) k.locate("KlNr", {n});
    } else if (&page == &segler) {
        if (primary && util::isBlank(segler.Ed2KlNr.text()))
            typeClass(
                segler.Ed2KlNr, n, [](EntryPages& p) { p.segler.Ed2KlNrExit(); }, *this);
    } else if (&page == &protokoll) {
        // The protocol and scoring pages also accept a secondary class; the entry and results
        // pages take only a primary one.
        if (util::isBlank(protokoll.EdWfKlNr.text()))
            typeClass(
                protokoll.EdWfKlNr, n, [](EntryPages& p) { p.protokoll.EdWfKlNrExit(); }, *this);
    } else if (&page == ergebnisse) {
        if (primary && util::isBlank(ergebnisse->EdErgKlNr.text()))
            typeClass(
                ergebnisse->EdErgKlNr, n, [](EntryPages& p) { p.ergebnisse->EdErgKlNrExit(); }, *this);
    } else if (&page == wertung) {
        if (util::isBlank(wertung->EdWeKlNr.text()))
            typeClass(
                wertung->EdWeKlNr, n, [](EntryPages& p) { p.wertung->EdWeKlNrExit(); }, *this);
    }
}

void EntryPages::rememberShown() {
    entryClassText_ = segler.Ed2KlNr.text();
    protocolShown_ = protokoll.shown();
}

void EntryPages::restoreShown() {
    // Blank saved text leaves the field alone; otherwise the exit handler re-runs the typed-choice
    // checks.
    if (!util::isBlank(entryClassText_)) {
        segler.Ed2KlNr.setText(entryClassText_);
        segler.Ed2KlNr.setModified(true);
        segler.Ed2KlNrExit();
    }
    protokoll.restore(protocolShown_);
}

} // namespace kw::entry
