#pragma once

// An operation that changes several tables of the open regatta (final planning, group formation, a
// registration import, a scoring run) reaches its working tables whole or not at all, also when the
// program dies inside it. While the operation runs, a copy of each working table as it was before
// lies beside it (table + ".kwvor", its log + ".kwvor"), and a mark (base + ".kwschritt") names the
// operation; both go when the operation ends, the mark first. A program that dies inside it leaves
// the mark: before the working tables are looked at again, undoInterrupted() puts the copies back,
// so the tables hold every operation that was completed and nothing of the one that was not, and
// says which one that was. Copies without a mark are what an operation left while it began or ended:
// they are removed.
//
//   void TSheetFinale::BtnFinalUebernehmenClick() {
//       store::OperationMark operation(dm, "Finale planen");
//       ...   // everything the operation writes, in as many steps and transactions as it needs
//   }
//
// Marks nest: inside a running operation another one is part of it. Without an open regatta, and when
// the copies cannot be written (a full disk), the operation runs unmarked, as one without this scope.

#include <optional>
#include <string>

namespace kw::store {

class DataModule;

class OperationMark {
public:
    // `name` is the operation in the operator's words, as the recovery names it ("Finale planen").
    OperationMark(DataModule& dm, std::string name);
    ~OperationMark();
    OperationMark(const OperationMark&) = delete;
    OperationMark& operator=(const OperationMark&) = delete;

    // True while this scope marks its operation (false nested, without a regatta, or unmarked).
    bool marks() const { return !mark_.empty(); }

    static std::string markName(const std::string& base) { return base + ".kwschritt"; }
    static std::string copyName(const std::string& file) { return file + ".kwvor"; }

    // Puts back the working tables of the group with this base name as they were before an operation
    // that a program left unfinished, and removes the mark and the copies. The operation's name, or
    // nullopt when none was interrupted (left copies without a mark are removed all the same). Throws
    // StoreError when a table cannot be put back; the mark then stays for the next time.
    static std::optional<std::string> undoInterrupted(const std::string& base);

private:
    void begin();
    void end();

    DataModule& dm_;
    std::string name_;
    std::string mark_;
    std::string files_; // the lines of the mark that name the copies
};

} // namespace kw::store
