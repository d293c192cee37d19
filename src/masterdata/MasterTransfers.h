#pragma once

#include <string>
#include <vector>

namespace kw::platform {
class MessageBox;
}
namespace kw::store {
class DataModule;
class RecordRules;
class View;
} // namespace kw::store
namespace kw::util {
class ErrorContext;
}

namespace kw::masterdata {

// Copies sailors between the sailor master and the entries of the open regatta.
//
// Sailor master to entry (error numbers 765 to 767): the sailor becomes an entry without a class
// (key class "00", the sequence counting up while the key is taken). An entry of the regatta with the
// same helmsman's name (ignoring case) is re-keyed so, and loses its classes; its results and crew
// record follow the new key. A new entry is inserted otherwise. Either way it must then be given a
// class on the entry page.
//
// Entry to sailor master (error numbers 757 to 759): the sailor master record with the entry's search
// name (IndName) is updated, or a new one inserted, with the entry's data and the regatta it came
// from.
class MasterTransfers {
public:
    MasterTransfers(store::DataModule& dm, store::RecordRules& rules, platform::MessageBox& messages,
                    util::ErrorContext& errors);

    // Whether both the sailor master and the regatta's entries are open.
    bool available() const;

    // The current record of the sailor master into the regatta; false when nothing was written.
    bool stammToEntry();
    // The current entry of the view SeSta into the sailor master.
    bool entryToStamm();
    // Several rows (rows of the view's order) in one go.
    int stammRowsToEntries(const std::vector<int>& stammRows);
    int entryRowsToStamm(const std::vector<int>& entryRows);

private:
    bool copyStammRecord();
    bool copyEntryRecord();

    store::DataModule& dm_;
    store::RecordRules& rules_;
    platform::MessageBox& messages_;
    util::ErrorContext& errors_;
};

} // namespace kw::masterdata
