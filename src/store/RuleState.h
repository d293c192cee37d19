#pragma once

namespace kw::store {

// The program-wide switches the record rules consult. Whoever starts one of these operations sets
// its switch and clears it afterwards (ScopedSwitch below does both).
struct RuleState {
    // A regatta exchange file (CSV) is being imported: the records come from the file, so the record
    // rules skip their checks, as in a bulk update, and the entry field checks do the same. The
    // follow-up rows (a crew record for every new entry) are still made.
    bool importRunning = false;
    // The class parameters are being rebuilt: what the rebuild stores back into the class table
    // does not make the regatta changed.
    bool classParamsLoading = false;
    // The next post of the Regatta record makes the regatta changed (set after a new regatta was
    // created and by the options dialog); cleared by that post.
    bool regattaPostMarksChanged = false;
    // The race whose results are being entered on the results page or in finishing order, 0 when
    // none: while it is set, stored results are mirrored into Ergeb.
    int resultEntryRace = 0;
    // Several marked entries are being deleted at once: the running numbers are renumbered once at
    // the end instead of after each delete.
    bool multipleSelectionDelete = false;
};

// Sets a switch of RuleState for the length of a block and puts the old value back when it ends.
//
//   ScopedSwitch importing(rules.state().importRunning);
class ScopedSwitch {
public:
    explicit ScopedSwitch(bool& flag, bool on = true) : flag_(flag), previous_(flag) { flag_ = on; }
    ~ScopedSwitch() { flag_ = previous_; }
    ScopedSwitch(const ScopedSwitch&) = delete;
    ScopedSwitch& operator=(const ScopedSwitch&) = delete;

private:
    bool& flag_;
    bool previous_;
};

} // namespace kw::store
