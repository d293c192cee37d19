/*
 * Holds the words of the results pages as two constant tables, one German and one English, and
 * hands out one of them by a flag. Each table is filled by position, so its entries must stay in
 * the order of the LiveTexts fields.
 */
#include "live/LiveTexts.h"

namespace kw::live {

namespace {

const LiveTexts kGerman{
    "de",
    "Klassen",
    "Klasse",
    "Wettfahrten",
    "Stand",
    "Zuletzt gewertet",
    "Meldeliste",
    "Ergebnis",
    "Veranstaltung",
    "Wettfahrt",
    "Pl",
    "Segel-Nr.",
    "Name",
    "Club",
    "Bootstyp",
    "Ges Pk",
    "Pkt",
    "Nr",
    "Noch ist keine Klasse gewertet.",
    {"vorläufig", "Zwischenergebnis", "endgültig"},
    "( ) = Streicher",
    "Die Seite fragt alle 30 Sekunden nach einem neuen Stand.",
    "English",
    "?lang=en",
};

const LiveTexts kEnglish{
    "en",
    "Classes",
    "Class",
    "Races",
    "Status",
    "Last scored",
    "Entry list",
    "Results",
    "Event",
    "Race",
    "Pos",
    "Sail No",
    "Name",
    "Club",
    "Boat type",
    "Total",
    "Pts",
    "No",
    "No class has been scored yet.",
    {"provisional", "intermediate", "final"},
    "( ) = Discards",
    "This page asks for new results every 30 seconds.",
    "Deutsch",
    "",
};

} // namespace

// Returns a reference to a table with static lifetime, so callers may keep it as long as they
// like.
const LiveTexts& liveTexts(bool english) {
    return english ? kEnglish : kGerman;
}

} // namespace kw::live
