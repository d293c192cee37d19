#pragma once

namespace kw::store {

class DataModule;
class View;

// The running numbers LNr of the entries: consecutive numbers in the current order of the entry
// view. Written as a bulk update (the record rules skip their checks), with the view's display
// updates suspended and its index, filter and position restored afterwards.
class EntryNumbering {
public:
    explicit EntryNumbering(DataModule& dm) : dm_(dm) {}

    // 1, 2, 3 ... from the first entry of the view.
    void fromFirst(View& entries);
    // From the entry before the current one, starting with that entry's own LNr; from the first
    // entry with 1 when there is none before.
    void fromPrevious(View& entries);

private:
    void numberFromHere(View& entries, int number);

    DataModule& dm_;
};

} // namespace kw::store
