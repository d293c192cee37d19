#pragma once

// The two lists of the registration desk that cover the whole regatta whatever class is chosen: the
// entry-fee statement (kind 14, "Meldegeld - Abrechnung"), the fees taken per class and payment kind
// for the treasurer, and the club list (kind 13, "Segelclubs der Regatta-Segler"), every club of the
// regatta's sailors with its full name from the club file.

#include "lists/Document.h"
#include "lists/FontMetrics.h"
#include "lists/ListFrame.h"

#include <string>
#include <vector>

namespace kw::masterdata {
class ClubDirectory;
}
namespace kw::store {
class DataModule;
}

namespace kw::lists {

// The fees of one entry as the statement counts them.
struct FeeEntry {
    int classNo = 0;           // PKl; 0: no primary class, not counted
    std::string payment;       // ZArt: "B" cash, "S" cheque, "U" transfer, "F" exempt
    double fee = 0;            // StGeld, 0 when empty
    bool lateFeeGiven = false; // StGeld2 is not empty and not 0
    double lateFee = 0;
};

// One class of the statement, or the totals.
struct FeeRow {
    int classNo = 0;
    std::string className;
    int boats = 0, notPaid = 0, exempt = 0;
    double cash = 0, cheque = 0, transfer = 0;
    bool hasLateFees = false;
    double lateFees = 0;
    double sum() const { return cash + cheque + transfer; }
};

struct FeeStatement {
    std::vector<FeeRow> classes; // the primary classes with entries, ascending
    FeeRow total;                // cash and sum include the late fees
};

// Counts the entries: per primary class the boats, and each fee under its payment kind; an exempt
// entry that paid a fee counts as cash, an entry without payment kind and fee as not paid.
FeeStatement countFees(const std::vector<FeeEntry>& entries, const std::vector<std::string>& classNames);
FeeStatement collectFeeStatement(store::DataModule& dm);
Document layOutFeeStatement(const FeeStatement& statement, const ListFrame& frame,
                            const FontMetrics& metrics);

// One row of the club list: a club abbreviation and federation number as the sailors carry them, and
// what the club file says of them.
struct ClubRow {
    std::string club, dsv;
    std::string name; // the club's name, or the list's remark when the club file does not know it
};

inline constexpr const char* kUnknownClub = "***   Unbekannter Club!";
inline constexpr const char* kClubNumberMismatch =
    "***   Keine Übereinstimmung zwischen Club-Abkürzung und DSV-Nr!";

// The distinct pairs of club and number of the helmsmen, crews and third persons (as far as their
// primary class carries them) of every entry with a primary class, ordered by the club padded with
// "#" to 8 characters and the number padded to 5, without regard to case; each looked up in the club
// file (none open: every club is unknown).
std::vector<ClubRow> collectClubList(store::DataModule& dm, const masterdata::ClubDirectory& clubs);
Document layOutClubList(const std::vector<ClubRow>& rows, const ListFrame& frame, const FontMetrics& metrics);

} // namespace kw::lists
