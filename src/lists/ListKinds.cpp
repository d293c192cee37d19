/*
 * Holds the two fixed tables behind every list kind and the lookups over them. kKinds is the print
 * page's list choice, group by group, and a kind may appear in it twice. kTraits has one row per
 * kind, in its own order, giving: which classes the list covers, whether only primary classes can
 * be chosen, whether it needs scoring, its race capacity, which producer makes it, which
 * lower-panel fields it offers and which files it writes. Every lookup scans its table linearly by
 * kind or number. Row order therefore matters only for what the page shows and for the fallback
 * row of traitsOf.
 */
#include "lists/ListKinds.h"

#include <array>
#include <ostream>

namespace kw::lists {

namespace {

using G = ListGroup;
using K = ListKind;
using S = ClassScope;
using M = ListMaker;
using F = ListField;

// The print page's choice in display order. It has 22 entries for 21 kinds because SingleRace is
// listed under both Results1to4 and Results1to15. The last field tells whether this build produces
// the list; CertificateFile is the only entry marked false, and its description is empty.
const std::array<ListKindInfo, 22> kKinds{{
    {K::CheckInList, G::Office, "Check-Liste für Meldebüro ...", "Check-In-Liste der gewählten Klasse.",
     true},
    {K::EntryList, G::Office, "Melde-Liste ...", "Melde-Liste der gewählten Klasse.", true},
    {K::EntryFees, G::Office, "Meldegeld-Abrechnung ...", "Startgeld-Abrechnung.", true},
    {K::Receipt, G::Office, "Quittung für Segler...", "Quittungen der Segler der gewählten Klasse(n).", true},
    {K::ClubList, G::Office, "Club-Namen ...",
     "Liste der verschiedenen Segelclubs aller Segler der Veranstaltung.", true},
    {K::CertificateFile, G::Office, "Text-Datei für Urkundendruck...", "", false},
    {K::StartCheck, G::RaceCommittee, "Check-Liste für Start ...",
     "Check-Liste für den Start der gewählten Klasse(n).", true},
    {K::FinishSheet, G::RaceCommittee, "Liste für Zieleinlauf ...",
     "Liste für den Zieleinlauf der gewählten Klasse(n).", true},
    {K::MarkControl, G::RaceCommittee, "Bahnmarken-Kontrolle ohne Segel-Nrn. ...",
     "Liste für Bahnmarken-Kontrolle  o h n e  Segelnummern.", true},
    {K::FinishList, G::RaceCommittee, "Zieleinlauf-Liste", "Rangfolge des Zieleinlaufs der gewählten Klasse.",
     true},
    {K::MarkControlWithSailNos, G::RaceCommittee, "Bahnmarken-Kontrolle mit Segel-Nrn. ...",
     "Liste für Bahnmarken-Kontrolle  m i t  Segelnummern.", true},
    {K::PrizeGiving, G::RaceCommittee, "Ergebnisliste für Siegerehrung ...",
     "Ergebnisliste für die Siegerehrung.", true},
    {K::PressList, G::RaceCommittee, "Ergebnisliste für die Presse ...", "Ergebnisliste für die Presse.",
     true},
    {K::CheckOut, G::RaceCommittee, "Boote Check-Out / Check-In ...",
     "Check-Liste für Auslaufen der Boote (Check-Out) und Rückkehr in den Hafen (Check-IN).", true},
    {K::SingleRace, G::Results1to4, "Einzel-Wettfahrt-Ergebnis ...", "Einzel-Wettfahrt-Ergebnis.", true},
    {K::ThreeRaces, G::Results1to4, "3 WF, einzeilig, 2 Mann-Boote ...",
     "Gesamt-Ergebnis für 1 bis 3 Wettfahrten.", true},
    {K::FourRaces, G::Results1to4, "4 WF, mehrzeilig, Rang + Punkte pro WF ...",
     "Gesamt-Ergebnis für 1 bis 4 Wettfahrten.", true},
    {K::FourRacesHandicap, G::Results1to4, "4 WF, mehrzeilig, Yardstick, ORC ...",
     "Gesamt-Ergebnis 1 bis 4 Wettfahrten Yardstick oder OCR-Club.", true},
    {K::TeamList, G::Results1to4, "Teamwertung, 1 bis 8 Teams...", "Gesamt-Ergebnis für Teamwertung.", true},
    {K::SingleRace, G::Results1to15, "Einzel-Wettfahrt-Ergebnis ...", "Einzel-Wettfahrt-Ergebnis.", true},
    {K::SixRaces, G::Results1to15, "6 WF, mehrzeilig, Punkte pro WF ...",
     "Gesamt-Ergebnis für 1 bis 6 Wettfahrten.", true},
    {K::FifteenRaces, G::Results1to15, "15 WF, mehrzeilig, Punkte pro WF ...",
     "Gesamt-Ergebnis für 1 bis 12 Wettfahrten.", true},
}};

// Shorthands for the traits rows. The bitwise or of ListField values yields a plain unsigned mask.
// kResultFields is 2 | 4 | 8 | 8192 = 8206: status, end of list, race data and copies. The
// multi-race result layouts use it, while SingleRace offers the race number instead of the status.
constexpr unsigned kCopies = unsigned(F::Copies);
constexpr unsigned kResultFields = F::ResultStatus | F::EndOfList | F::RaceData | F::Copies;
// A kind that writes no file has an empty mask, so writes() is false for both Text and Html; kBoth
// is 1 | 2 = 3.
constexpr unsigned kNoFile = 0;
constexpr unsigned kText = unsigned(ListFile::Text);
constexpr unsigned kHtml = unsigned(ListFile::Html);
constexpr unsigned kBoth = ListFile::Text | ListFile::Html;

// clang-format off
const std::array<ListKindTraits, 21> kTraits{{
 // kind                       scope            primary scored races maker            fields                                                files
    {K::CheckInList,            S::MixedClasses, true,  false, 0, M::CheckIn,      F::EmptyRows | F::Sailors | F::Copies,                   kNoFile},
    {K::EntryList,              S::EachClass,    false, false, 0, M::Entries,      F::Sailors | F::PrintOf | F::Copies,                     kBoth},
    {K::ClubList,               S::WholeRegatta, false, false, 0, M::ClubNames,    kCopies,                                                 kNoFile},
    {K::EntryFees,              S::WholeRegatta, false, false, 0, M::FeeStatement, kCopies,                                                 kNoFile},
    {K::Receipt,                S::EachClass,    false, false, 0, M::Receipts,     kCopies,                                                 kNoFile},
    {K::StartCheck,             S::MixedClasses, true,  false, 0, M::RaceSheet,    F::EmptyRows | F::Columns | F::Copies,                   kNoFile},
    {K::FinishSheet,            S::MixedClasses, true,  false, 0, M::RaceSheet,    F::Columns | F::MaxBoats | F::Copies,                    kNoFile},
    {K::MarkControlWithSailNos, S::MixedClasses, true,  false, 0, M::RaceSheet,    F::EmptyRows | F::Columns | F::Copies,                   kNoFile},
    {K::MarkControl,            S::MixedClasses, true,  false, 0, M::RaceSheet,    F::Columns | F::MaxBoats | F::Copies,                    kNoFile},
    {K::FinishList,             S::EachClass,    true,  false, 0, M::FinishOrder,  F::Race | F::Copies,                                     kNoFile},
    {K::CheckOut,               S::MixedClasses, true,  false, 0, M::CheckOut,     kCopies,                                                 kNoFile},
    {K::SingleRace,             S::EachClass,    false, true,  0, M::ResultList,   F::Race | F::EndOfList | F::RaceData | F::Copies,        kBoth},
    {K::ThreeRaces,             S::EachClass,    false, true,  3, M::ResultList,   kResultFields,                                           kBoth},
    {K::FourRaces,              S::EachClass,    false, true,  4, M::ResultList,   kResultFields,                                           kBoth},
    {K::FourRacesHandicap,      S::EachClass,    false, true,  4, M::ResultList,   kResultFields,                                           kBoth},
    {K::TeamList,               S::EachClass,    false, true,  0, M::TeamResult,   F::ResultStatus | F::EndOfList | F::TeamDiscards | F::Copies, kNoFile},
    {K::SixRaces,               S::EachClass,    false, true,  6, M::ResultList,   kResultFields,                                           kBoth},
    {K::FifteenRaces,           S::EachClass,    false, true,  0, M::ResultList,   kResultFields,                                           kBoth},
    {K::CertificateFile,        S::EachClass,    false, true,  0, M::None,         0,                                                       kText},
    {K::PrizeGiving,            S::EachClass,    false, true,  0, M::PrizeList,    F::BoatSelection | F::PrizeChoice | F::Copies,           kHtml},
    {K::PressList,              S::EachClass,    false, true,  0, M::PrizeList,    F::BoatSelection | F::PressChoice | F::Copies,           kHtml},
}};
// clang-format on

} // namespace

// A kind prints as its number, for example FourRaces as 235, the same number the page and the
// command line use.
std::ostream& operator<<(std::ostream& out, ListKind kind) {
    return out << kindNumber(kind);
}

// Maps a number back by scanning the traits rows, so only the 21 enumerator values are found. 235
// gives FourRaces, while 100 or any number between two kinds gives none.
std::optional<ListKind> listKindOf(int number) {
    for (const ListKindTraits& t : kTraits)
        if (kindNumber(t.kind) == number) return t.kind;
    return std::nullopt;
}

// Linear search over the 21 traits rows. The final return is reached only for a value outside the
// enumerators, such as one cast from an arbitrary int; it then yields the first row, which is
// CheckInList's.
const ListKindTraits& traitsOf(ListKind kind) {
    for (const ListKindTraits& t : kTraits)
        if (t.kind == kind) return t;
    return kTraits.front(); // every enumerator has its row (see the table above)
}

// The span views the static table, so it stays valid for the whole program and keeps the page's
// group order, with SingleRace appearing twice.
std::span<const ListKindInfo> listKinds() {
    return kKinds;
}

// Returns the first choice entry of the kind; for SingleRace that is the Results1to4 entry. Each
// of the 21 enumerators has at least one entry in kKinds.
const ListKindInfo* listKindInfo(ListKind kind) {
    for (const ListKindInfo& info : kKinds)
        if (info.kind == kind) return &info;
    return nullptr;
}

// True only for rows whose maker is ResultList: SingleRace, ThreeRaces, FourRaces,
// FourRacesHandicap, SixRaces and FifteenRaces. The team, prize-giving, press and certificate
// kinds are scored but are not result layouts.
bool isResultLayout(ListKind kind) {
    return traitsOf(kind).isResultLayout();
}

// Taken from the traits rows: 3 for ThreeRaces, 4 for both four-race layouts, 6 for SixRaces, and
// 0 (no limit) for every other kind, FifteenRaces included.
int raceCapacity(ListKind kind) {
    return traitsOf(kind).raceCapacity;
}

} // namespace kw::lists
