#include "masterdata/MasterTransfers.h"

#include "platform/MessageBox.h"
#include "store/DataModule.h"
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

void copyFields(const View& from, View& to) {
    for (const char* f : kSharedFields)
        to.setText(f, from.asText(f));
    // The ORC values only when there are any.
    for (const char* f : {"ILC", "GPH"})
        if (from.asNumber(f) != 0) to.setNumber(f, from.asNumber(f));
}

constexpr int kToEntry[3] = {765, 766, 767};
constexpr int kToStamm[3] = {757, 758, 759};

} // namespace

MasterTransfers::MasterTransfers(store::DataModule& dm, store::RecordRules& rules,
                                 platform::MessageBox& messages, util::ErrorContext& errors)
    : dm_(dm), rules_(rules), messages_(messages), errors_(errors) {}

bool MasterTransfers::available() const {
    return dm_.table(TableId::Stamm).isOpen() && dm_.table(TableId::Segler).isOpen();
}

bool MasterTransfers::stammToEntry() {
    if (!available() || dm_.view(ViewId::Stamm).isEmpty()) return false;
    bool done = false;
    util::runGuarded(errors_, messages_, [&] { done = copyStammRecord(); });
    return done;
}

bool MasterTransfers::copyStammRecord() {
    View& stamm = dm_.view(ViewId::Stamm);
    View& entries = dm_.view(ViewId::SeSta);
    if (!entries.isOpen()) entries.open();
    store::Table& segler = dm_.table(TableId::Segler);
    const std::string name = stamm.asText("StmName");
    const std::string firstName = stamm.asText("StmVName");
    const std::string sailNumber = stamm.asText("SNr");
    const std::string nationality = stamm.asText("Nat");

    util::ErrorContext::Step step(errors_, kToEntry[0]);
    const bool existing = entries.locate("StmName;StmVName", {name, firstName}, true);
    const std::string oldKey = existing ? entries.asText("SSNr") : std::string();
    const auto key = store::entryKey(sailNumber, nationality, 0, [&](const std::string& k) {
        return !util::equalsIgnoringCase(k, oldKey) && segler.findPrimary({k}).has_value();
    });
    if (!key) return false;

    errors_.set(kToEntry[1]);
    if (existing) {
        entries.edit();
        for (const char* f : {"PKl", "SK1", "SK2", "SK3", "SK4", "SK5"})
            entries.setNull(f);
    } else {
        entries.insert();
        entries.setText("StmName", name);
        entries.setText("StmVName", firstName);
    }
    entries.setText("SSNr", *key);
    copyFields(stamm, entries);
    // A sailor taken from the master file has not yet handed in anything at this regatta.
    for (const char* f : {"CheckIn", "SegelAnw", "MeldeKarte"})
        entries.setBool(f, false);
    errors_.set(kToEntry[2]);
    if (!entries.post()) return false;
    if (existing && !util::equalsIgnoringCase(oldKey, *key)) {
        store::ResultRekey::rekey(dm_.table(TableId::Ergeb), *key, oldKey);
        rules_.crewRows().follow(*key, oldKey);
    } else if (!existing) {
        rules_.crewRows().follow(*key, "");
    }
    return true;
}

bool MasterTransfers::entryToStamm() {
    if (!available() || dm_.view(ViewId::SeSta).isEmpty()) return false;
    bool done = false;
    util::runGuarded(errors_, messages_, [&] { done = copyEntryRecord(); });
    return done;
}

bool MasterTransfers::copyEntryRecord() {
    View& entries = dm_.view(ViewId::SeSta);
    View& stamm = dm_.view(ViewId::Stamm);
    util::ErrorContext::Step step(errors_, kToStamm[0]);
    const std::string name = entries.asText("StmName");
    const std::string firstName = entries.asText("StmVName");
    const std::string search = store::indName(name, firstName);
    const store::Bookmark mark = stamm.bookmark();
    if (stamm.locate("IndName", {search})) {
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
    stamm.setText("SSNr", store::stammSsnr(entries.asText("SNr")));
    store::TableRows regatta(dm_.table(TableId::Regatta));
    if (const auto id = regatta.firstId()) {
        stamm.setText("RegName", regatta.text(*id, "RegName"));
        stamm.setText("RegDatum", regatta.text(*id, "RegDatum"));
    }
    std::string className;
    int pkl = 0;
    if (store::parseInteger(entries.asText("PKl"), pkl) && pkl > 0) {
        store::TableRows classes(dm_.table(TableId::Klassen));
        for (store::RecordId id : classes.ids())
            if (classes.integer(id, "KlNr") == pkl) className = classes.text(id, "KlName");
    }
    stamm.setText("KlName", className);
    stamm.setText("Reserve", entries.asText("Reserve"));
    stamm.setBool("ReserveB", entries.asBool("ReserveB"));
    errors_.set(kToStamm[2]);
    return stamm.post();
}

int MasterTransfers::stammRowsToEntries(const std::vector<int>& stammRows) {
    if (!available()) return 0;
    View& stamm = dm_.view(ViewId::Stamm);
    int count = 0;
    store::BulkUpdate bulk(dm_);
    for (int row : stammRows)
        if (stamm.moveToRow(row) && stammToEntry()) ++count;
    bulk.commit();
    return count;
}

int MasterTransfers::entryRowsToStamm(const std::vector<int>& entryRows) {
    if (!available()) return 0;
    View& entries = dm_.view(ViewId::SeSta);
    int count = 0;
    store::BulkUpdate bulk(dm_);
    for (int row : entryRows)
        if (entries.moveToRow(row) && entryToStamm()) ++count;
    bulk.commit();
    return count;
}

} // namespace kw::masterdata
