#pragma once

#include <string>

namespace kw::store {
class View;
}

namespace kw::entry {

// What the pages of the entry window need of the record rules and of the regatta file group. The
// program plugs in the real rules (RuleLinks); the checks keep their messages and verdicts there, so
// that the pages and the record rules decide alike.
class EntryLinks {
public:
    virtual ~EntryLinks() = default;

    // --- class page
    // "Class number accepted" for the class record being edited or inserted in `klassen`; on refusal
    // the message has been shown and the record's changes are cancelled.
    virtual bool classNumberAccepted(store::View& klassen, const std::string& text) = 0;
    virtual void rebuildClassParams() = 0;

    // --- entry page
    // "Entry key accepted" for the entry being edited or inserted; pageClass 0 while all classes are
    // shown.
    virtual bool entryKeyAccepted(store::View& segler, const std::string& sailNumberText, int pageClass) = 0;
    // The primary class of the entry being edited was changed to another class, or emptied while it
    // had one (the class-changed mark of the key rule).
    virtual void primaryClassChanged(int newClass) = 0;
    // The running numbers LNr of the view in its order: from the first record, or from the record
    // before the current one.
    virtual void renumber(store::View& segler, bool fromFirst) = 0;
    virtual void recountEntries() = 0;

    // --- race protocol page
    // The protocol page loaded a class: the key list is filled from the protocol table.
    virtual void protocolClassLoaded() = 0;

    // --- regatta
    virtual void markChanged() = 0;
};

} // namespace kw::entry
