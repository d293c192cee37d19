/*
 * Copies sailors in both directions between the sailor master view (Stamm) and the view of the
 * regatta's entries (SeSta), for one current record or for a list of grid rows. Each single
 * transfer runs inside runGuarded and moves the error context through three numbered steps, so a
 * failure is reported with the step it happened in. Going to the entries, a new key is built
 * against the Segler table; when the key of an existing entry changes, its results and crew record
 * are rekeyed after the post. Row lists are wrapped in a BulkUpdate, which is committed once after
 * the loop.
 */
#include "masterdata/MasterTransfers.h"

#include "platform/MessageBox.h"
#include "store/DataModule.h"
#include "store/EntryClasses.h"
#include "store/Keys.h"
#include "store/RecordRules.h"
#include "store/ResultRekey.h"
#include "store/TableRows.h"
#include "util/ErrorContext.h"
#include "util/ErrorNumberBox.h"
#include "util/TextCase.h"

namespace kw::masterdata {

using store::TableId;
using store::View;
using store::ViewId;

namespace {

// The fields both tables share and that go across in both directions: the helmsman's year, date of
// birth, club and number, crew members 2 and 3, boat type and yardstick, address.
const char* const kSharedFields[] = {
    "SNr",        "Nat",       "YachtName",  "StmJG",     "StmJGL",   "StmClub",  "StmDSV",
    "VschName",   "VschVName", "VschJG",     "VschJGL",   "VschClub", "VschDSV",  "Vsch2Name",
    "Vsch2VName", "Vsch2JG",   "Vsch2JGL",   "Vsch2Club", "Vsch2DSV", "Boot",     "Ystck",
    "YstckK",     "YKGrund",   "StmStrasse", "StmPLZOrt", "StmTel",   "StmEMail", "Sonstiges"};

// Copies the shared fields as text, so the target ends up with the source's values. An empty
// source field also empties the target's field.
void copyFields(const View& from, View& to) {
    for (const char* f : kSharedFields)
        to.setText(f, from.asText(f));
    // The ORC values only when there are any.
    for (const char* f : {"ILC", "GPH"})
        if (from.asNumber(f) != 0) to.setNumber(f, from.asNumber(f));
}

// The three error steps of each direction: [0] while looking up, [1] while writing fields, [2]
// while posting.
constexpr int kToEntry[3] = {765, 766, 767};
constexpr int kToStamm[3] = {757, 758, 759};

} // namespace

MasterTransfers::MasterTransfers(store::DataModule& dm, store::RecordRules& rules,
                                 platform::MessageBox& messages, util::ErrorContext& errors)
    : dm_(dm), rules_(rules), messages_(messages), errors_(errors) {}

bool MasterTransfers::available() const {
    return dm_.table(TableId::Stamm).isOpen() && dm_.table(TableId::Segler).isOpen();
}

std::string MasterTransfers::sameHelmQuestion(const std::string& name, const std::string& firstName,
                                              const std::string& sailNumber) {
    return "Der Steuermann / die Steuerfrau  \"" + firstName + " " + name +
           "\"  ist bereits mit der Segel-Nr.  \"" + sailNumber + "\"  gemeldet." + "\r\r" +
           "Ja: als weiteres Boot neu aufnehmen" + "\r" +
           "Nein: diese Meldung mit den Daten aus dem Seglerstamm aktualisieren" + "\r" +
           "(Klassen und Ergebnisse bleiben erhalten)" + "\r" + "Abbrechen: nicht übernehmen";
}

MasterTransfers::Outcome MasterTransfers::stammToEntryOutcome() {
    if (!available() || dm_.view(ViewId::Stamm).isEmpty()) return Outcome::NotDone;
    Outcome done = Outcome::NotDone;
    // done stays NotDone unless copyStammRecord returns a value inside runGuarded.
    util::runGuarded(errors_, messages_, [&] { done = copyStammRecord(); });
    return done;
}

MasterTransfers::Outcome MasterTransfers::copyStammRecord() {
    View& stamm = dm_.view(ViewId::Stamm);
    View& entries = dm_.view(ViewId::SeSta);
    // The entries view may be closed even while its table is open; it is opened here so that
    // locate and insert can work on it.
    if (!entries.isOpen()) entries.open();
    store::Table& segler = dm_.table(TableId::Segler);
    const std::string name = stamm.asText("StmName");
    const std::string firstName = stamm.asText("StmVName");
    const std::string sailNumber = stamm.asText("SNr");
    const std::string nationality = stamm.asText("Nat");

    util::ErrorContext::Step step(errors_, kToEntry[0]);
    // The lookup is by the helmsman's name and first name only, ignoring case. The question shows
    // the found entry's own sail number.
    if (entries.locate("StmName;StmVName", {name, firstName}, true)) {
        const platform::Answer answer = messages_.confirm(
            sameHelmQuestion(entries.asText("StmName"), entries.asText("StmVName"), entries.asText("SNr")),
            platform::Buttons::YesNoCancel);
        // Answer Yes falls through and adds a second entry for another boat of the same helmsman.
        if (answer == platform::Answer::Cancel) return Outcome::Cancelled;
        if (answer == platform::Answer::No) {
            errors_.set(kToEntry[1]);
            return updateEntry(entries, sailNumber, nationality) ? Outcome::Updated : Outcome::NotDone;
        }
    }
    // The key is built with class 0, and the predicate reports keys already taken in Segler, so
    // entryKey can move on to a free sequence. With no free key, nothing is inserted.
    const auto key = store::entryKey(sailNumber, nationality, 0, [&](const std::string& k) {
        return segler.findPrimary({k}).has_value();
    });
    if (!key) return Outcome::NotDone;

    errors_.set(kToEntry[1]);
    entries.insert();
    entries.setText("StmName", name);
    entries.setText("StmVName", firstName);
    entries.setText("SSNr", *key);
    copyFields(stamm, entries);
    // A sailor taken from the master file has not yet handed in anything at this regatta.
    for (const char* f : {"CheckIn", "SegelAnw", "MeldeKarte"})
        entries.setBool(f, false);
    errors_.set(kToEntry[2]);
    if (!entries.post()) return Outcome::NotDone;
    // The empty old key tells the crew rows that this key is new rather than moved.
    rules_.crewRows().follow(*key, "");
    return Outcome::Added;
}

// The entry found by the helmsman's name takes the master's data. It keeps its classes, its check-in
// marks and its results; when the sail number or nationality change, its key follows them (within
// its own class) and its results and crew record go along with it.
bool MasterTransfers::updateEntry(View& entries, const std::string& sailNumber,
                                  const std::string& nationality) {
    store::Table& segler = dm_.table(TableId::Segler);
    const std::string oldKey = entries.asText("SSNr");
    std::string key = oldKey;
    // A change only in letter case keeps the old key, and with it the results and the crew record.
    if (!util::equalsIgnoringCase(entries.asText("SNr"), sailNumber) ||
        !util::equalsIgnoringCase(entries.asText("Nat"), nationality)) {
        const int classNo = store::EntryClasses::classOfField(entries.asText("PKl"));
        key.clear();
        // Tries sequences 0 to 99 within the entry's class from PKl and takes the first key not
        // found in Segler. If all are taken, it returns false before editing, so the entry stays
        // unchanged.
        for (int sequence = 0; sequence < 100 && key.empty(); ++sequence) {
            const std::string candidate = store::ssnrKey(sailNumber, nationality, classNo, sequence);
            if (!segler.findPrimary({candidate})) key = candidate;
        }
        if (key.empty()) return false;
    }
    if (!entries.edit()) return false;
    entries.setText("SSNr", key);
    copyFields(dm_.view(ViewId::Stamm), entries);
    errors_.set(kToEntry[2]);
    if (!entries.post()) return false;
    // The rekey comes after the post, so results and crew move only when the entry really carries
    // the new key.
    if (key != oldKey) {
        store::ResultRekey::rekey(dm_.table(TableId::Ergeb), key, oldKey);
        rules_.crewRows().follow(key, oldKey);
    }
    return true;
}

MasterTransfers::Outcome MasterTransfers::entryToStammOutcome() {
    if (!available() || dm_.view(ViewId::SeSta).isEmpty()) return Outcome::NotDone;
    Outcome done = Outcome::NotDone;
    util::runGuarded(errors_, messages_, [&] { done = copyEntryRecord(); });
    return done;
}

MasterTransfers::Outcome MasterTransfers::copyEntryRecord() {
    View& entries = dm_.view(ViewId::SeSta);
    View& stamm = dm_.view(ViewId::Stamm);
    util::ErrorContext::Step step(errors_, kToStamm[0]);
    const std::string name = entries.asText("StmName");
    const std::string firstName = entries.asText("StmVName");
    const std::string search = store::indName(name, firstName);
    // locate moves the cursor when it fails, so the bookmark lets a new record be inserted from
    // the row the operator was on.
    const store::Bookmark mark = stamm.bookmark();
    const bool existing = stamm.locate("IndName", {search});
    if (existing) {
        stamm.edit();
    } else {
        stamm.gotoBookmark(mark);
        stamm.insert();
        stamm.setText("IndName", search);
        stamm.setText("StmName", name);
        stamm.setText("StmVName", firstName);
    }
    errors_.set(kToStamm[1]);
    copyFields(entries, stamm);
    // The master's SSNr is derived from the sail number alone, by stammSsnr.
    stamm.setText("SSNr", store::stammSsnr(entries.asText("SNr")));
    store::TableRows regatta(dm_.table(TableId::Regatta));
    // Takes the first regatta record. Without one, RegName and RegDatum keep what an existing
    // master record had.
    if (const auto id = regatta.firstId()) {
        stamm.setText("RegName", regatta.text(*id, "RegName"));
        stamm.setText("RegDatum", regatta.text(*id, "RegDatum"));
    }
    std::string className;
    int pkl = 0;
    // Searches the classes for KlNr equal to PKl, and the last match wins. An empty, non-numeric
    // or zero PKl writes an empty KlName over the old one.
    if (store::parseInteger(entries.asText("PKl"), pkl) && pkl > 0) {
        store::TableRows classes(dm_.table(TableId::Klassen));
        for (store::RecordId id : classes.ids())
            if (classes.integer(id, "KlNr") == pkl) className = classes.text(id, "KlName");
    }
    stamm.setText("KlName", className);
    stamm.setText("Reserve", entries.asText("Reserve"));
    stamm.setBool("ReserveB", entries.asBool("ReserveB"));
    errors_.set(kToStamm[2]);
    if (!stamm.post()) return Outcome::NotDone;
    return existing ? Outcome::Updated : Outcome::Added;
}

MasterTransfers::Count MasterTransfers::stammRowsToEntries(const std::vector<int>& stammRows) {
    Count count;
    if (!available()) return count;
    View& stamm = dm_.view(ViewId::Stamm);
    store::BulkUpdate bulk(dm_);
    for (int row : stammRows) {
        // Rows that cannot be reached are skipped without being counted.
        if (!stamm.moveToRow(row)) continue;
        const Outcome o = stammToEntryOutcome();
        // Cancel at the helmsman question stops the remaining rows too. The rows already done are
        // still committed below.
        if (o == Outcome::Cancelled) {
            count.cancelled = true;
            break;
        }
        // isDone is a bool, so this adds 1 for Added or Updated and 0 otherwise.
        count.taken += isDone(o);
        count.updated += o == Outcome::Updated;
    }
    bulk.commit();
    return count;
}

MasterTransfers::Count MasterTransfers::entryRowsToStamm(const std::vector<int>& entryRows) {
    Count count;
    if (!available()) return count;
    View& entries = dm_.view(ViewId::SeSta);
    store::BulkUpdate bulk(dm_);
    // No question is asked in this direction, so Count.cancelled stays false.
    for (int row : entryRows) {
        if (!entries.moveToRow(row)) continue;
        const Outcome o = entryToStammOutcome();
        count.taken += isDone(o);
        count.updated += o == Outcome::Updated;
    }
    bulk.commit();
    return count;
}

} // namespace kw::masterdata
