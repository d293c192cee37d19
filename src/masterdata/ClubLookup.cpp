/*
 * Answers club questions from the club table through two upper-case indexes, one on "Club" and one
 * on "DSVNr". The constructor resolves the field numbers once, and text reads one field of a
 * record by them.
 */
#include "masterdata/ClubLookup.h"

#include "store/DataModule.h"
#include "util/TextCase.h"

namespace kw::masterdata {

using store::RecordId;
using store::TableId;

ClubLookup::ClubLookup(store::DataModule& dm)
    : table_(dm.table(TableId::Clubs)), byClub_(table_, "Club", MasterIndex::Case::Upper),
      byNumber_(table_, "DSVNr", MasterIndex::Case::Upper), club_(table_.layout().requireField("Club")),
      number_(table_.layout().requireField("DSVNr")), name_(table_.layout().requireField("ClubName")),
      remark_(table_.layout().requireField("Bemerkung")) {}

bool ClubLookup::isOpen() const {
    return table_.isOpen();
}

std::string ClubLookup::text(RecordId id, int field) const {
    return store::valueText(table_.record(id)[static_cast<std::size_t>(field)]);
}

LookupResult ClubLookup::lookUpClub(const std::string& abbreviation) const {
    std::vector<RecordId> matches;
    // The index finds the abbreviation in any case; the exact comparison then keeps "SVX" for
    // "SVX" but not "svx".
    for (RecordId id : byClub_.records(util::upperCase(abbreviation)))
        if (text(id, club_) == abbreviation) matches.push_back(id);
    if (matches.empty()) return {};
    if (matches.size() == 1) return {LookupResult::Status::Found, text(matches.front(), number_)};
    // Example: three exact matches, one with remark "#A", gives that club's number as Found; none
    // or two with "#" give LBox.
    std::vector<RecordId> preferred;
    for (RecordId id : matches)
        if (text(id, remark_).starts_with('#')) preferred.push_back(id);
    if (preferred.size() == 1) return {LookupResult::Status::Found, text(preferred.front(), number_)};
    return {LookupResult::Status::LBox, {}};
}

std::string ClubLookup::clubName(const std::string& abbreviation, const std::string& number) const {
    const std::string upperNumber = util::upperCase(number);
    // Unlike lookUpClub, the abbreviation matches in any case here, and the number is compared
    // upper-cased; the first record in index order wins.
    for (RecordId id : byClub_.records(util::upperCase(abbreviation)))
        if (util::upperCase(text(id, number_)) == upperNumber) return text(id, name_);
    return {};
}

bool ClubLookup::hasNumber(const std::string& number) const {
    // An empty number is never known, even if clubs with an empty number exist.
    return !number.empty() && !byNumber_.records(util::upperCase(number)).empty();
}

bool ClubLookup::hasClub(const std::string& abbreviation) const {
    return !abbreviation.empty() && !byClub_.records(util::upperCase(abbreviation)).empty();
}

std::optional<std::string> ClubLookup::clubOfNumber(const std::string& number) const {
    if (number.empty()) return std::nullopt;
    const auto& ids = byNumber_.records(util::upperCase(number));
    if (ids.empty()) return std::nullopt;
    // Several clubs may carry the number; the first in index order answers.
    return text(ids.front(), club_);
}

} // namespace kw::masterdata
