/*
 * Looks up a club abbreviation by federation number, scanning the club table's records in key
 * order.
 */
#include "exchange/RegistrationClubs.h"

#include "store/TableRows.h"
#include "util/TextCase.h"

namespace kw::exchange {

bool RegistrationClubTable::isOpen() const {
    return clubs_.isOpen();
}

std::optional<std::string> RegistrationClubTable::clubOfNumber(const std::string& number) const {
    if (!clubs_.isOpen()) return std::nullopt;
    const store::TableRows rows(clubs_);
    // Both sides are upper-cased, so "ab12" matches "AB12"; the first match wins and no match
    // gives nullopt.
    const std::string wanted = util::upperCase(number);
    for (store::RecordId id : clubs_.ordered(std::string()).ids())
        if (util::upperCase(rows.text(id, "DSVNr")) == wanted) return rows.text(id, "Club");
    return std::nullopt;
}

} // namespace kw::exchange
