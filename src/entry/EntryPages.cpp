#include "entry/EntryPages.h"

#include "util/Padding.h"

namespace kw::entry {

EntryPages::EntryPages(store::DataModule& dm, store::ClassParams& params, platform::MessageBox& messages,
                       EntryLinks& links, EntryLookups& lookups)
    : classChoice(params), klassen(dm, messages, links), segler(dm, params, messages, links, lookups),
      protokoll(dm, params, messages, links, classChoice) {
    window.addPage(klassen);
    window.addPage(segler);
    window.addPage(protokoll);
}

void EntryPages::rememberShown() {
    entryClassText_ = segler.Ed2KlNr.text();
    protocolShown_ = protokoll.shown();
}

void EntryPages::restoreShown() {
    if (!util::isBlank(entryClassText_)) {
        segler.Ed2KlNr.setText(entryClassText_);
        segler.Ed2KlNr.setModified(true);
        segler.Ed2KlNrExit();
    }
    protokoll.restore(protocolShown_);
}

} // namespace kw::entry
