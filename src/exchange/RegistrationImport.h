#pragma once

// The registration import proper: reads the lines of a registration file into the entries of the
// open regatta, by a column map. Each line is one boat. A boat already entered (same sail number,
// helmsman's surname and first name, ignoring case) is updated, any other is added; values are cut
// to their field widths and converted by their target field, the entry key is built, and every
// doubtful value gives a line in the protocol.
//
//   RegistrationProtocol protocol;
//   RegistrationImport import(dm, params, rules);
//   RegistrationResult r = import.run(bytes, map, options, clubs, protocol);
//
// The entries are stored through the entry view as the program's own bulk rewrite: the record rules
// skip the checks of typed input and keep the follow-up rows (a new entry gets its extra-crew record;
// when an entry's key changes, its results and its extra-crew record move to the new key). A second
// import of the same file changes nothing.

#include "exchange/RegistrationMap.h"
#include "exchange/RegistrationProtocol.h"

#include <string>
#include <string_view>

namespace kw::store {
class ClassParams;
class DataModule;
class RecordRules;
} // namespace kw::store

namespace kw::masterdata {
class ClubDirectory;
}

namespace kw::exchange {

struct RegistrationOptions {
    bool utf8 = false; // the lines are UTF-8 (a file starting with a UTF-8 byte-order mark is UTF-8 anyway)
    bool plausibility = true;         // "Plausibilitätsprüfung beim Import"
    bool suppressClubNumbers = false; // the regatta's option "DSV-Nummer unterdrücken ?"
};

// Error numbers of the run: from its start, once a line has been split, once a field was stored.
inline constexpr int kRegistrationStarted = 801;
inline constexpr int kRegistrationLineSplit = 802;
inline constexpr int kRegistrationFieldStored = 803;

struct RegistrationResult {
    int imported = 0; // lines imported (header lines not counted)
    int added = 0;    // new entries
    int updated = 0;  // entries found and updated
    bool failed = false;
    int errorNumber = 0; // the progress number when the run failed
    std::string failure;
};

class RegistrationImport {
public:
    RegistrationImport(store::DataModule& dm, store::ClassParams& params, store::RecordRules& rules);

    // Imports the lines of a registration file; `clubs` is null while no club file is open. The
    // protocol is cleared first. A failure of the table store ends the run and undoes it: the tables
    // are as they were before it. The entry view's index, filter and position are restored afterwards.
    RegistrationResult run(std::string_view bytes, const RegistrationMap& map,
                           const RegistrationOptions& options, const masterdata::ClubDirectory* clubs,
                           RegistrationProtocol& protocol);

    // The lines of a file as the import reads them: a UTF-8 byte-order mark skipped, CR LF, LF or CR
    // ending a line, each line turned into the program's text; a last line without end counts.
    static std::vector<std::string> lines(std::string_view bytes, bool utf8);

private:
    class Run;
    void countAndNumber();

    store::DataModule& dm_;
    store::ClassParams& params_;
    store::RecordRules& rules_;
};

} // namespace kw::exchange
