#pragma once

#include <optional>
#include <string>

namespace kw::store {

class View;

// What the record rules need of the entry window and the master-data pages: the text of a field as
// the operator typed it, the field checks that belong to a single field of a page, focus moves and
// display refreshes. The pages override what they own; the defaults describe a program without that
// page: fields are read from the record itself, pending field checks have nothing to check, and
// focus and display requests go nowhere. The rules keep their order and their refusals either way.
class EntryWindowLinks {
public:
    virtual ~EntryWindowLinks() = default;

    // --- class page
    // The text of the class-number field and whether the operator changed it since editing began;
    // nullopt when no class page shows the record (the record's own KlNr is used then).
    virtual std::optional<std::string> classNumberFieldText() { return std::nullopt; }
    virtual bool classNumberFieldModified() { return false; }
    virtual void clearClassNumberFieldModified() {}
    virtual void focusClassNumberField() {}

    // --- entry page
    // The class chosen on the entry page, 0 while all classes are shown.
    virtual int entryPageClass() { return 0; }
    // A new entry: the page starts editing in the nationality or sail-number column or field.
    virtual void startNewEntry(bool nationalityCodes) { (void)nationalityCodes; }
    // The checks of the entry fields the operator modified and that are still pending: dates of
    // birth of helmsman and crew 2 and 3, primary class, secondary classes 1 to 5. False refuses
    // the post.
    virtual bool runPendingEntryFieldChecks(View& segler) {
        (void)segler;
        return true;
    }
    // The club checks of helmsman, crew 2 and crew 3, the boat-type check and the yardstick-
    // correction check for the fields the operator modified. False refuses the post.
    virtual bool runEntryLookupChecks(View& segler) {
        (void)segler;
        return true;
    }
    virtual void focusSailNumberField() {}
    // While the entry page is shown the crew view follows the current entry by key; the rewrites of
    // crew records switch that link off and on again.
    virtual void suspendCrewLink() {}
    virtual void resumeCrewLink() {}

    // --- results page
    // The checks of the result fields the operator modified: penalty code, redress points,
    // finishing place, start time, stopped time. False refuses the post.
    virtual bool runPendingResultFieldChecks(View& seg) {
        (void)seg;
        return true;
    }

    // --- race protocol page
    // The class chosen on the protocol page, 0 when none is (the record keeps its KlNr then).
    virtual int protocolPageClass() { return 0; }
    virtual void focusRaceNumberField() {}
    // A protocol record became current: the page shows its remark and enables the fields of an
    // abandoned race when its status is "Abgebrochen"; a new record focuses the race number.
    virtual void protocolRecordShown(View& wf) { (void)wf; }
    // A protocol record was stored by the operator (not by a bulk operation); `inserted` for a new
    // one. The page records the same race for the other classes chosen with it.
    virtual void protocolStored(View& wf, bool inserted) {
        (void)wf;
        (void)inserted;
    }

    // --- club and boat-type pages
    // A new club or boat-type record: editing starts in the first grid column.
    virtual void startNewMasterRecord() {}
    // A duplicate club was refused while the club grid was in multiple-selection mode: back to edit
    // mode.
    virtual void clubGridToEditMode() {}
    // A club was stored: the club list of the entry window is refreshed.
    virtual void clubsChanged() {}

    // --- class parameters
    // The group page is shown when some class has group scoring and no final race has been scored
    // yet; the final page when some class takes part in a championship final.
    virtual void showGroupPage(bool visible) { (void)visible; }
    virtual void showFinalPage(bool visible) { (void)visible; }
};

} // namespace kw::store
