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
// Sailor master to entry (error numbers 765 to 767): the sailor becomes a new entry without a class
// (key class "00", the sequence counting up while the key is taken); it must then be given a class
// on the entry page. When an entry with the same helmsman's name (ignoring case) is there, the
// operator is asked first: a new entry (the first answer, for another boat of the same helmsman),
// that entry brought up to date with the master's data (its classes and results stay its own), or
// nothing.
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

    // The question when the sailor taken from the master file is already an entry of the regatta.
    static std::string sameHelmQuestion(const std::string& name, const std::string& firstName,
                                        const std::string& sailNumber);

    // What a transfer of one record did.
    enum class Outcome { NotDone, Added, Updated, Cancelled };
    // How many records a transfer of several rows took, and how many of them updated a record that
    // was there; cancelled when the operator stopped it at a question.
    struct Count {
        int taken = 0;
        int updated = 0;
        bool cancelled = false;
    };

    // The current record of the sailor master into the regatta; false when nothing was written.
    bool stammToEntry() { return isDone(stammToEntryOutcome()); }
    Outcome stammToEntryOutcome();
    // The current entry of the view SeSta into the sailor master.
    bool entryToStamm() { return isDone(entryToStammOutcome()); }
    Outcome entryToStammOutcome();
    // Several rows (rows of the view's order) in one go.
    Count stammRowsToEntries(const std::vector<int>& stammRows);
    Count entryRowsToStamm(const std::vector<int>& entryRows);

private:
    static bool isDone(Outcome o) { return o == Outcome::Added || o == Outcome::Updated; }
    Outcome copyStammRecord();
    Outcome copyEntryRecord();
    bool updateEntry(store::View& entries, const std::string& sailNumber, const std::string& nationality);

    store::DataModule& dm_;
    store::RecordRules& rules_;
    platform::MessageBox& messages_;
    util::ErrorContext& errors_;
};

} // namespace kw::masterdata
