/*
 * Keeps one row per penalty code, in the order of the code values, so that a code's value is also
 * its row index. fromText strips blanks and matches three letters against the row texts without
 * regard to case. info reads a row directly by index, and text and pickList read their strings
 * through it. A separate pick order sets how the result-entry pick list is sorted, independent of
 * the code values.
 */
#include "scoring/PenaltyCodes.h"

#include <cctype>

namespace kw::scoring {

namespace {

// A row a code, in the order of the code enum (checked below); a row names only the groups its code
// belongs to.
constexpr std::array<PenaltyCodeInfo, PenaltyCodeCount> table{{
    {.code = PenaltyCode::RDG,
     .text = "RDG",
     .description = "Wiedergutmachung gewährt",
     .rankKeeping = true,
     .withPointsField = true},
    {.code = PenaltyCode::ZFP,
     .text = "ZFP",
     .description = "20%-Strafe (Z-Flagge) nach Regel 30.2",
     .rankKeeping = true},
    {.code = PenaltyCode::SCP,
     .text = "SCP",
     .description = "Wertungsstrafe nach Regel 44.3",
     .rankKeeping = true,
     .withPointsField = true},
    {.code = PenaltyCode::DNF,
     .text = "DNF",
     .description = "Aufgegeben,  n i c h t  durchs Ziel gegangen",
     .rankReplacing = true,
     .startedWithoutFinish = true,
     .notFinished = true,
     .noStoppedTime = true},
    {.code = PenaltyCode::RET,
     .text = "RET",
     .description = "Aufgegeben,  n a c h  Zieldurchgang",
     .rankReplacing = true,
     .startedWithoutFinish = true},
    {.code = PenaltyCode::OCS,
     .text = "OCS",
     .description = "Frühstarter nach Regel 29.1 oder 30.1",
     .rankReplacing = true,
     .startedWithoutFinish = true,
     .notFinished = true,
     .noStoppedTime = true,
     .notStarted = true},
    {.code = PenaltyCode::DSQ,
     .text = "DSQ",
     .description = "Disqualifiziert, Streicher möglich",
     .rankReplacing = true,
     .startedWithoutFinish = true},
    {.code = PenaltyCode::DNE,
     .text = "DNE",
     .description = "Disqualifiziert(anders als DGM), Streicher nicht möglich, Regel 90.3(b)",
     .rankReplacing = true,
     .notDiscardable = true,
     .startedWithoutFinish = true},
    {.code = PenaltyCode::BFD,
     .text = "BFD",
     .description = "Disqualifiziert (Schwarze Flagge) nach Regel 30.3",
     .rankReplacing = true,
     .startedWithoutFinish = true,
     .notFinished = true,
     .noStoppedTime = true,
     .notStarted = true},
    {.code = PenaltyCode::SRS,
     .text = "SRS",
     .description = "Wertung aus der Serie genommen",
     .rankReplacing = true,
     .startedWithoutFinish = true,
     .notFinished = true},
    {.code = PenaltyCode::DNS,
     .text = "DNS",
     .description = "Nicht gestartet, Boot war im Startgebiet",
     .rankReplacing = true,
     .notFinished = true,
     .noStoppedTime = true,
     .notStarted = true},
    {.code = PenaltyCode::DNC,
     .text = "DNC",
     .description = "Nicht gestartet, Boot war n i c h t im Startgebiet",
     .rankReplacing = true,
     .notFinished = true,
     .noStoppedTime = true,
     .notStarted = true},
    {.code = PenaltyCode::DNA,
     .text = "DNA",
     .description = "Nicht angereist, bei längerer Wettfahrt-Serie",
     .didNotAttend = true,
     .notFinished = true,
     .noStoppedTime = true,
     .notStarted = true},
    {.code = PenaltyCode::DGM,
     .text = "DGM",
     .description = "Disqualifiziert, Streicher nicht möglich, Regel 69",
     .rankReplacing = true,
     .notDiscardable = true,
     .startedWithoutFinish = true,
     .notFinished = true},
    {.code = PenaltyCode::DPI,
     .text = "DPI",
     .description = "Discretionary Penalty",
     .rankKeeping = true,
     .withPointsField = true},
}};

// Evaluated at compile time, so a row that is moved or inserted out of place stops the build
// instead of making info return the wrong row.
constexpr bool rowsInCodeOrder() {
    for (int i = 0; i < PenaltyCodeCount; ++i)
        if (table[i].code != static_cast<PenaltyCode>(i)) return false;
    return true;
}
static_assert(rowsInCodeOrder(), "the rows of the penalty-code table must follow the order of PenaltyCode");
// Ties the count to DPI being the last value: DPI has index 14, so PenaltyCodeCount must be 15.
static_assert(static_cast<int>(PenaltyCode::DPI) + 1 == PenaltyCodeCount, "one row a code");

// The order of the pick-list lines. It lists each of the fifteen codes once, and it differs from
// the code order the table uses.
constexpr std::array<PenaltyCode, PenaltyCodeCount> pickOrder{
    PenaltyCode::DNC, PenaltyCode::DNS, PenaltyCode::OCS, PenaltyCode::ZFP, PenaltyCode::BFD,
    PenaltyCode::SCP, PenaltyCode::DNF, PenaltyCode::RET, PenaltyCode::DSQ, PenaltyCode::DNE,
    PenaltyCode::DGM, PenaltyCode::SRS, PenaltyCode::RDG, PenaltyCode::DPI, PenaltyCode::DNA};

} // namespace

PenaltyCode PenaltyCodes::fromText(std::string_view text) {
    // Only spaces are trimmed, not tabs. For example, " dnf " becomes "dnf".
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    // Any length other than 3 after trimming gives None, and so does an empty or all-blank text.
    if (text.size() != 3) return PenaltyCode::None;
    for (int i = 0; i < PenaltyCodeCount; ++i) {
        const char* code = table[i].text;
        bool same = true;
        for (int k = 0; k < 3 && same; ++k)
            same = std::toupper(static_cast<unsigned char>(text[k])) == code[k];
        // The index can be returned as the code because the rows follow the code order, which the
        // static_asserts enforce.
        if (same) return static_cast<PenaltyCode>(i);
    }
    return PenaltyCode::None;
}

const PenaltyCodeInfo& PenaltyCodes::info(PenaltyCode code) {
    // Indexes by the code value with no test; the is... helpers in the header rule out None before
    // they call it.
    return table[static_cast<int>(code)];
}

std::string PenaltyCodes::text(PenaltyCode code) {
    // None is not looked up and gives an empty text.
    return code == PenaltyCode::None ? std::string() : std::string(info(code).text);
}

std::array<std::string, PenaltyCodeCount> PenaltyCodes::pickList() {
    std::array<std::string, PenaltyCodeCount> lines;
    for (int i = 0; i < PenaltyCodeCount; ++i)
        lines[i] = std::string(info(pickOrder[i]).text) + "\t" + info(pickOrder[i]).description;
    return lines;
}

} // namespace kw::scoring
