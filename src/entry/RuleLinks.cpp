#include "entry/RuleLinks.h"

#include "store/DataModule.h"
#include "store/EntryCount.h"
#include "store/RecordRules.h"

namespace kw::entry {

bool RuleLinks::classNumberAccepted(store::View& klassen, const std::string& text) {
    return rules_.classNumberCheck().accept(klassen, text, rules_.memory().klassen);
}

void RuleLinks::rebuildClassParams() {
    rules_.classParamsRebuild().rebuild();
}

bool RuleLinks::entryKeyAccepted(store::View& segler, const std::string&, int) {
    // The key rule reads the sail number from the record (the page writes it as typed) and the class
    // of the page through the page links.
    return rules_.entryRules().checkKey(segler);
}

void RuleLinks::primaryClassChanged(int newClass) {
    store::EntryMemory& memory = rules_.memory().segler;
    if (newClass != memory.primaryClass) memory.classChanged = true;
}

void RuleLinks::renumber(store::View& segler, bool fromFirst) {
    if (fromFirst)
        rules_.numbering().fromFirst(segler);
    else
        rules_.numbering().fromPrevious(segler);
}

void RuleLinks::recountEntries() {
    store::recountEntries(dm_, &params_);
}

void RuleLinks::protocolClassLoaded() {
    rules_.protocolKeys().fill(dm_.table(store::TableId::Wf));
}

void RuleLinks::markChanged() {
    if (onMarkChanged) onMarkChanged();
}

} // namespace kw::entry
