/*
 * Looks up the yardstick of a boat type in the boat-type table through an upper-case index on
 * "Boot", then keeps only exact matches. lookUpBoat wraps find in a guarded error step, and find
 * calls activate for a single inactive match when automatic activation is on or the operator
 * agrees.
 */
#include "masterdata/BoatTypeLookup.h"

#include "platform/MessageBox.h"
#include "store/DataModule.h"
#include "store/TableRows.h"
#include "util/ErrorContext.h"
#include "util/ErrorNumberBox.h"
#include "util/TextCase.h"

namespace kw::masterdata {

using store::RecordId;

namespace {
constexpr int kBoatLookupError = 553;
}

BoatTypeLookup::BoatTypeLookup(store::DataModule& dm, platform::MessageBox& messages,
                               util::ErrorContext& errors)
    : table_(dm.table(store::TableId::Boote)), messages_(messages), errors_(errors),
      byName_(table_, "Boot", MasterIndex::Case::Upper) {}

bool BoatTypeLookup::isOpen() const {
    return table_.isOpen();
}

std::string BoatTypeLookup::inactiveQuestion(const std::string& name) {
    return "Der Boots-Typ   \"" + name + "\"  wurde in der Boote-Datei" + "\r" +
           "als  i n a k t i v e r  Eintrag gefunden!" + "\r" +
           "Soll dieser Bootstyp in den  a k t i v e n  Bestand übernommen werden ?";
}

LookupResult BoatTypeLookup::lookUpBoat(const std::string& name, bool autoActivate) {
    if (!isOpen()) return {};
    LookupResult result;
    // If find does not complete, result keeps its default Nil; the step ties the lookup to error
    // number kBoatLookupError.
    util::runGuarded(errors_, messages_, [&] {
        util::ErrorContext::Step step(errors_, kBoatLookupError);
        result = find(name, autoActivate);
    });
    return result;
}

LookupResult BoatTypeLookup::find(const std::string& name, bool autoActivate) {
    store::TableRows rows(table_);
    std::vector<RecordId> matches;
    // The index key is case-folded, so "Laser" and "LASER" share a key; only records whose text
    // equals name exactly count.
    for (RecordId id : byName_.records(util::upperCase(name)))
        if (rows.text(id, "Boot") == name) matches.push_back(id);
    if (matches.empty()) return {};
    if (matches.size() > 1) return {LookupResult::Status::LBox, {}};
    const RecordId id = matches.front();
    // The yardstick is returned whether or not the type gets activated, so declining the question
    // still gives Found.
    const std::string yardstick = rows.text(id, "Ystick");
    if (!isActive(rows.text(id, "Aktiv"))) {
        if (autoActivate || messages_.confirm(inactiveQuestion(name)) == platform::Answer::Yes) activate(id);
    }
    return {LookupResult::Status::Found, yardstick};
}

void BoatTypeLookup::activate(RecordId id) {
    // Reads the whole record, changes one field and writes it back under the same id.
    store::TableRows rows(table_);
    store::Record r = rows.record(id);
    rows.set(r, "Aktiv", std::string("x"));
    rows.update(id, r);
}

} // namespace kw::masterdata
