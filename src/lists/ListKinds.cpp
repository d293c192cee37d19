#include "lists/ListKinds.h"

#include <array>

namespace kw::lists {

namespace {

using G = ListGroup;

const std::array<ListKindInfo, 22> kKinds{{
    {kCheckInList, G::Office, "Check-Liste für Meldebüro ...", "Check-In-Liste der gewählten Klasse.", true},
    {kEntryList, G::Office, "Melde-Liste ...", "Melde-Liste der gewählten Klasse.", true},
    {kEntryFees, G::Office, "Meldegeld-Abrechnung ...", "Startgeld-Abrechnung.", true},
    {kReceipt, G::Office, "Quittung für Segler...", "Quittungen der Segler der gewählten Klasse(n).", true},
    {kClubList, G::Office, "Club-Namen ...",
     "Liste der verschiedenen Segelclubs aller Segler der Veranstaltung.", true},
    {kCertificateFile, G::Office, "Text-Datei für Urkundendruck...", "", false},
    {kStartCheck, G::RaceCommittee, "Check-Liste für Start ...",
     "Check-Liste für den Start der gewählten Klasse(n).", true},
    {kFinishSheet, G::RaceCommittee, "Liste für Zieleinlauf ...",
     "Liste für den Zieleinlauf der gewählten Klasse(n).", true},
    {kMarkControl, G::RaceCommittee, "Bahnmarken-Kontrolle ohne Segel-Nrn. ...",
     "Liste für Bahnmarken-Kontrolle  o h n e  Segelnummern.", true},
    {kFinishList, G::RaceCommittee, "Zieleinlauf-Liste", "Rangfolge des Zieleinlaufs der gewählten Klasse.",
     true},
    {kMarkControlWithSailNos, G::RaceCommittee, "Bahnmarken-Kontrolle mit Segel-Nrn. ...",
     "Liste für Bahnmarken-Kontrolle  m i t  Segelnummern.", true},
    {kPrizeGiving, G::RaceCommittee, "Ergebnisliste für Siegerehrung ...",
     "Ergebnisliste für die Siegerehrung.", true},
    {kPressList, G::RaceCommittee, "Ergebnisliste für die Presse ...", "Ergebnisliste für die Presse.", true},
    {kCheckOut, G::RaceCommittee, "Boote Check-Out / Check-In ...",
     "Check-Liste für Auslaufen der Boote (Check-Out) und Rückkehr in den Hafen (Check-IN).", true},
    {kSingleRace, G::Results1to4, "Einzel-Wettfahrt-Ergebnis ...", "Einzel-Wettfahrt-Ergebnis.", true},
    {kThreeRaces, G::Results1to4, "3 WF, einzeilig, 2 Mann-Boote ...",
     "Gesamt-Ergebnis für 1 bis 3 Wettfahrten.", true},
    {kFourRaces, G::Results1to4, "4 WF, mehrzeilig, Rang + Punkte pro WF ...",
     "Gesamt-Ergebnis für 1 bis 4 Wettfahrten.", true},
    {kFourRacesHandicap, G::Results1to4, "4 WF, mehrzeilig, Yardstick, ORC ...",
     "Gesamt-Ergebnis 1 bis 4 Wettfahrten Yardstick oder OCR-Club.", true},
    {kTeamList, G::Results1to4, "Teamwertung, 1 bis 8 Teams...", "Gesamt-Ergebnis für Teamwertung.", true},
    {kSingleRace, G::Results1to15, "Einzel-Wettfahrt-Ergebnis ...", "Einzel-Wettfahrt-Ergebnis.", true},
    {kSixRaces, G::Results1to15, "6 WF, mehrzeilig, Punkte pro WF ...",
     "Gesamt-Ergebnis für 1 bis 6 Wettfahrten.", true},
    {kFifteenRaces, G::Results1to15, "15 WF, mehrzeilig, Punkte pro WF ...",
     "Gesamt-Ergebnis für 1 bis 12 Wettfahrten.", true},
}};

} // namespace

std::span<const ListKindInfo> listKinds() {
    return kKinds;
}

const ListKindInfo* listKindInfo(int kind) {
    for (const ListKindInfo& info : kKinds)
        if (info.kind == kind) return &info;
    return nullptr;
}

bool isResultLayout(int kind) {
    return kind == kSingleRace || kind == kThreeRaces || kind == kFourRaces || kind == kFourRacesHandicap ||
           kind == kSixRaces || kind == kFifteenRaces;
}

int raceCapacity(int kind) {
    switch (kind) {
    case kThreeRaces:
        return 3;
    case kFourRaces:
    case kFourRacesHandicap:
        return 4;
    case kSixRaces:
        return 6;
    default:
        return 0;
    }
}

} // namespace kw::lists
