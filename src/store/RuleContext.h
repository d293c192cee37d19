#pragma once

#include "store/DataModule.h"
#include "store/EntryWindowLinks.h"
#include "store/RegattaLinks.h"
#include "store/RememberedValues.h"
#include "store/RuleState.h"

namespace kw::platform {
class MessageBox;
}
namespace kw::util {
class ErrorContext;
}

namespace kw::store {

class ClassParams;

// What every table's record rules share: the data module, the class parameters, the message box,
// the error number, the pages' links, the switches, the remembered values and the regatta links.
struct RuleContext {
    DataModule& dm;
    ClassParams& params;
    platform::MessageBox& messages;
    util::ErrorContext& errors;
    EntryWindowLinks* pageLinks;
    RuleState state;
    RememberedValues memory;
    RegattaLinks links;

    // The program rewrites records itself (a bulk update or an exchange import): no checks.
    bool skipChecks() const { return dm.inBulk() || state.importRunning; }
    void markChanged() const {
        if (links.markChanged) links.markChanged();
    }
    EntryWindowLinks& pages() const { return *pageLinks; }
};

} // namespace kw::store
