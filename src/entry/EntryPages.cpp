#include "entry/EntryPages.h"

namespace kw::entry {

EntryPages::EntryPages(store::DataModule& dm, store::ClassParams& params, platform::MessageBox& messages,
                       EntryLinks& links, EntryLookups& lookups)
    : classChoice(params), klassen(dm, messages, links), segler(dm, params, messages, links, lookups),
      protokoll(dm, params, messages, links, classChoice) {
    window.addPage(klassen);
    window.addPage(segler);
    window.addPage(protokoll);
}

} // namespace kw::entry
