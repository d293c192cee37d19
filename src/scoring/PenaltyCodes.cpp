#include "scoring/PenaltyCodes.h"

#include <cctype>

namespace kw::scoring {

namespace {

// Columns: text, description, rank-keeping, rank-replacing, did not attend, not discardable,
// started without finish, not finished, no stopped time, not started, with points field.
constexpr std::array<PenaltyCodeInfo, PenaltyCodeCount> table{{
    {"RDG", "Wiedergutmachung gewährt", true, false, false, false, false, false, false, false, true},
    {"ZFP", "20%-Strafe (Z-Flagge) nach Regel 30.2", true, false, false, false, false, false, false, false,
     false},
    {"SCP", "Wertungsstrafe nach Regel 44.3", true, false, false, false, false, false, false, false, true},
    {"DNF", "Aufgegeben,  n i c h t  durchs Ziel gegangen", false, true, false, false, true, true, true,
     false, false},
    {"RET", "Aufgegeben,  n a c h  Zieldurchgang", false, true, false, false, true, false, false, false,
     false},
    {"OCS", "Frühstarter nach Regel 29.1 oder 30.1", false, true, false, false, true, true, true, true,
     false},
    {"DSQ", "Disqualifiziert, Streicher möglich", false, true, false, false, true, false, false, false,
     false},
    {"DNE", "Disqualifiziert(anders als DGM), Streicher nicht möglich, Regel 90.3(b)", false, true, false,
     true, true, false, false, false, false},
    {"BFD", "Disqualifiziert (Schwarze Flagge) nach Regel 30.3", false, true, false, false, true, true, true,
     true, false},
    {"SRS", "Wertung aus der Serie genommen", false, true, false, false, true, true, false, false, false},
    {"DNS", "Nicht gestartet, Boot war im Startgebiet", false, true, false, false, false, true, true, true,
     false},
    {"DNC", "Nicht gestartet, Boot war n i c h t im Startgebiet", false, true, false, false, false, true,
     true, true, false},
    {"DNA", "Nicht angereist, bei längerer Wettfahrt-Serie", false, false, true, false, false, true, true,
     true, false},
    {"DGM", "Disqualifiziert, Streicher nicht möglich, Regel 69", false, true, false, true, true, true, false,
     false, false},
    {"DPI", "Discretionary Penalty", true, false, false, false, false, false, false, false, true},
}};

constexpr std::array<PenaltyCode, PenaltyCodeCount> pickOrder{
    PenaltyCode::DNC, PenaltyCode::DNS, PenaltyCode::OCS, PenaltyCode::ZFP, PenaltyCode::BFD,
    PenaltyCode::SCP, PenaltyCode::DNF, PenaltyCode::RET, PenaltyCode::DSQ, PenaltyCode::DNE,
    PenaltyCode::DGM, PenaltyCode::SRS, PenaltyCode::RDG, PenaltyCode::DPI, PenaltyCode::DNA};

} // namespace

PenaltyCode PenaltyCodes::fromText(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    if (text.size() != 3) return PenaltyCode::None;
    for (int i = 0; i < PenaltyCodeCount; ++i) {
        const char* code = table[i].text;
        bool same = true;
        for (int k = 0; k < 3 && same; ++k)
            same = std::toupper(static_cast<unsigned char>(text[k])) == code[k];
        if (same) return static_cast<PenaltyCode>(i);
    }
    return PenaltyCode::None;
}

const PenaltyCodeInfo& PenaltyCodes::info(PenaltyCode code) {
    return table[static_cast<int>(code)];
}

std::string PenaltyCodes::text(PenaltyCode code) {
    return code == PenaltyCode::None ? std::string() : std::string(info(code).text);
}

std::array<std::string, PenaltyCodeCount> PenaltyCodes::pickList() {
    std::array<std::string, PenaltyCodeCount> lines;
    for (int i = 0; i < PenaltyCodeCount; ++i)
        lines[i] = std::string(info(pickOrder[i]).text) + "\t" + info(pickOrder[i]).description;
    return lines;
}

} // namespace kw::scoring
