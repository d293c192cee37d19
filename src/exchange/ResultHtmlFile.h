#pragma once

#include "exchange/EntryListFile.h"
#include "exchange/ResultFileInput.h"
#include "util/HtmlText.h"

#include <ostream>
#include <string>
#include <string_view>

namespace kw::exchange {

// The print-page choices the HTML page reads beyond those of the result list.
struct HtmlChoices {
    PrintOf printOf = PrintOf::ClubNames; // entry list: the block right of the persons
    int boatSelection = 1; // prize-giving and press: 1 all, 2 the first third, 3 first `firstBoats`
    int firstBoats = 1;
    bool withoutClubAndDsv = false; // prize-giving list
    bool helmsmanHomeTown = false;  // press list
};

// User text for the page: "&", "<", ">" and '"' written as character references.
using util::htmlEscaped;
// Escaped as htmlEscaped does, so that a name or remark is shown as text and never read as markup,
// then the umlauts and "ß" as their named entities ("Ö" -> "&Ouml;").
std::string htmlEncoded(std::string_view text);

// The cell of one race in a result list of one line per boat: the place, the code, or the points of
// a code that keeps the boat's rank; in brackets when the race is discarded; followed by the letters
// of redress ("w"), penalties ("d", "s") and Z-flag penalties ("z").
std::string resultRaceCell(const scoring::RaceResult& result);
// The single-race list's cells: the points with those letters, and the rank (the code where the
// code is printed in place of a rank).
std::string singleRacePointsCell(const scoring::RaceResult& result);
std::string singleRaceRankCell(const scoring::RaceResult& result);

// The HTML page of a result list (kinds 131, 233 to 246), the prize-giving list (249) or the press
// list (250) of one class, from the print-mode run that has just been made.
void writeResultHtmlFile(const ResultFileInput& input, const HtmlChoices& choices, std::ostream& out);

// The HTML page of the entry list (kind 12) of one class.
void writeEntryListHtmlFile(const ResultFileInput& input, const std::vector<EntryRow>& rows,
                            const HtmlChoices& choices, std::ostream& out);

// The number of boats the prize-giving and press lists show, and the selection text of their title.
struct BoatSelection {
    int count = 0;
    std::string text;
};
BoatSelection boatSelection(int choice, int firstBoats, int entries, int registered);

} // namespace kw::exchange
