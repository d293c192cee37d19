/*
 * Maps caption numbers to the German and English texts of the printed lists, and gives the wind
 * and course unit captions per regatta. The table is indexed by caption number, so a caption's
 * number is its position in the table. operator() picks the language fixed at construction. The
 * two unit captions are the exception: operator() takes them from texts built once in the
 * constructor. The static lookups read the table alone and ignore the units, so they give the
 * fixed Beaufort and nautical-mile texts for 44 and 45.
 */
#include "lists/Captions.h"

#include "lists/UnitCaptions.h"

#include <array>
#include <utility>

namespace kw::lists {

namespace {

// The position in the array is the caption number, as the trailing numbers mark. The size is tied
// to Captions::kCount, so a new caption goes at the end and raises kCount. Several numbers share a
// text (11 and 89 in both languages, 13 and 80 in English, 6 and 7 in English), so a text does not
// lead back to one number. Entries 44 and 45 are reached only through german() and englishText();
// operator() answers those numbers with the unit captions.
const std::array<std::pair<const char*, const char*>, Captions::kCount> kTable{{
    {"Ges", ""},                                                            // 0
    {"Pl", "Pos"},                                                          // 1
    {"Land", "Ctry"},                                                       // 2
    {"Segel-Nr.", "Sail No"},                                               // 3
    {"Wettfahrt", "Race"},                                                  // 4
    {"Yachtname", "Boat Name"},                                             // 5
    {"Steuermann/frau", "Helmsman"},                                        // 6
    {"Steuermann", "Helmsman"},                                             // 7
    {"Vorschoter", "Crew"},                                                 // 8
    {"Vorname", "First Name"},                                              // 9
    {"JG", "YB"},                                                           // 10
    {"Geburts-", "Birth"},                                                  // 11
    {"Datum: ", "Date: "},                                                  // 12
    {"1. Wettf.", "Race 1"},                                                // 13
    {"2. Wettf.", "Race 2"},                                                // 14
    {"3. Wettf.", "Race 3"},                                                // 15
    {"4. Wettf.", "Race 4"},                                                // 16
    {"Wf", "R"},                                                            // 17
    {"Geseg.", "Elapsed"},                                                  // 18
    {"Berechn.", "Correct."},                                               // 19
    {"Platz", "Place"},                                                     // 20
    {"Rang", "Pos"},                                                        // 21
    {"Pkt", "Pts"},                                                         // 22
    {"Ges Pk", "Tot Pts"},                                                  // 23
    {"Wf-Ltr: ", "Race Mgr: "},                                             // 24
    {"Punktsystem: ", "Scoring System: "},                                  // 25
    {"Wertung: ", "Scoring: "},                                             // 26
    {"Vorläufiges Zwischenergebnis:  ", "Preliminary Results:  "},          // 27
    {"Zwischenergebnis:  ", "Preliminary Results:  "},                      // 28
    {"Ergebnis:  ", "Results:  "},                                          // 29
    {"Klassen-Wertung", "Class Scoring"},                                   // 30
    {"Yardstick-Wertung", "Yardstick"},                                     // 31
    {"Yardstick/Strom-Wertung", "Yardstick/River"},                         // 32
    {"ORC Club  Zeit/Zeit", "ORC Club Time-on-Time"},                       // 33
    {"ORC Club  Zeit/Distanz", "ORC Club Time-on-Distance"},                // 34
    {"Gruppen-Wertung", "Group Scoring"},                                   // 35
    {"Wertung / RL-F: ", "Scoring / RL-F: "},                               // 36
    {"Ges", "Total"},                                                       // 37
    {"Seite: ", "Page: "},                                                  // 38
    {"Wettfahrtdatum", "Racing date"},                                      // 39
    {"Wettfahrtstart", "Race starting time"},                               // 40
    {"Zieleinlauf des Ersten", "Finishing time of the winner"},             // 41
    {"Wettfahrtende", "Race finishing time"},                               // 42
    {"Windrichtung", "Wind direction"},                                     // 43
    {"Windstärke (Bft)", "Wind forse (Bft)"},                               // 44
    {"Bahnlänge (sm)", "Course length (nm)"},                               // 45
    {"Mittl. Geschwindigkeit (kn)", "Average speed (kn)"},                  // 46
    {"Stromstärke (km/h)", "Stromstärke (km/h)"},                           // 47
    {"Hinweis:", "Remarks:"},                                               // 48
    {"Revier:", "Racing Area:"},                                            // 49
    {"( ) = Streicher", "( ) = Discards"},                                  // 50
    {"w = Wiedergutmachung", "w = Redress given (RDG)"},                    // 51
    {"s = Wertungsstrafe (SCP)", "s = Scoring Penalty (SCP)"},              // 52
    {"z = Z-Flaggenstrafe (ZFP)", "z = Z-Flag Penalty (ZFP)"},              // 53
    {"Stand:  ", "Produced:  "},                                            // 54
    {"Steuermann/Vorsch.", "Helmsman/Crew"},                                // 55
    {"Steuermann/Crew", "Helmsman/Crew"},                                   // 56
    {"Bootstyp", "Boat Type"},                                              // 57
    {"RL-Pkt", "RL-Pts"},                                                   // 58
    {"Segel_Nr", "Sail_No"},                                                // 59
    {"Ergebnis Wettfahrt ", "Results Race "},                               // 60
    {" sm", " nm"},                                                         // 61
    {"Punkte pro Wettfahrt", "Points per Race"},                            // 62
    {"W 1", "R 1"},                                                         // 63
    {"W 2", "R 2"},                                                         // 64
    {"W 3", "R 3"},                                                         // 65
    {"W 4", "R 4"},                                                         // 66
    {"W 5", "R 5"},                                                         // 67
    {"W 6", "R 6"},                                                         // 68
    {"W 7", "R 7"},                                                         // 69
    {"W 8", "R 8"},                                                         // 70
    {"W 9", "R 9"},                                                         // 71
    {"W 10", "R 10"},                                                       // 72
    {"W 11", "R 11"},                                                       // 73
    {"W 12", "R 12"},                                                       // 74
    {"Punkte für DNC, DNS, DNF, DSQ..", "Points for DNC, DNS, DNF, DSQ.."}, // 75
    {"Punkte für DNA (nicht angereist)", "Points for DNA"},                 // 76
    {"Veranstalter:", "Organizer:"},                                        // 77
    {"Segler", "Sailor"},                                                   // 78
    {"Stm-Club", "Club"},                                                   // 79
    {"1. Wettfahrt", "Race 1"},                                             // 80
    {"2. Wettfahrt", "Race 2"},                                             // 81
    {"3. Wettfahrt", "Race 3"},                                             // 82
    {"4. Wettfahrt", "Race 4"},                                             // 83
    {"Zeit", "Time"},                                                       // 84
    {"Ges.", "Elap."},                                                      // 85
    {"Ber.", "Corr."},                                                      // 86
    {"Meldeliste:  ", "Entry List:  "},                                     // 87
    {"Gruppe", "Group"},                                                    // 88
    {"Geburts-", "Birth"},                                                  // 89
    {"Datum", "Date"},                                                      // 90
    {"Segel-Club", "Sailing Club"},                                         // 91
    {"Klassen", "Classes"},                                                 // 92
    {"Lfd ", ""},                                                           // 93
    {"Nr", "No"},                                                           // 94
    {"Veranstaltung: ", "Event: "},                                         // 95
    {"Klasse: ", "Class: "},                                                // 96
    {"W", "R"},                                                             // 97
    {"Gesegelt", "Elapsed"},                                                // 98
    {"Berechnet", "Corrected"},                                             // 99
    {"Ges.Pkt", "Tot.Pts"},                                                 // 100
    {"3.Mann/Frau", "Crew"},                                                // 101
    {"Schiedsr: ", "Jury: "},                                               // 102
    {"Stm-", ""},                                                           // 103
    {"Känguruh-Start", "Kangaroo Start"},                                   // 104
    {"Finale", "Final"},                                                    // 105
    {"Punkte", "Points"},                                                   // 106
    {"Heimatort", "Home Town"},                                             // 107
    {"Auslaufen", "Check-Out"},                                             // 108
    {"Rückkehr", "Check-In"},                                               // 109
    {"Unterschrift Steuermann/frau", "Helmsman`s Signature"},               // 110
    {"Bahn:", "Course:"},                                                   // 111
    {"Boote Check-Out / Check-In", "Boat Check-Out / Check-In"},            // 112
    {"Wettfahrt:", "Race:"},                                                // 113
    {"Gesegelt", "Sailed"},                                                 // 114
    {"W’gutm./Strafe", "Redress/Penalty"},                                  // 115
    {"Berech.Rang", "Corrected.Pos."},                                      // 116
    {"Gesamtpunkte pro Boot und Team", "Team Results"},                     // 117
    {"Team-Ergebnis:  ", "Team Results:  "},                                // 118
}};

} // namespace

// The unit captions are made once here, in the list language, so one Captions object holds the
// units of one regatta and one language; another unit or language needs a new object. For example,
// Captions(true, 3, 1) answers 44 and 45 with the English texts that UnitCaptions gives for wind
// unit 3 and course unit 1.
Captions::Captions(bool english, int windUnit, int courseUnit) : english_(english) {
    const UnitCaptions units = UnitCaptions::of(windUnit, courseUnit, english);
    wind_ = units.wind;
    course_ = units.course;
}

// Numbers 44 and 45 never reach the table here; every other number goes to the table's column for
// the language chosen at construction. For example, Captions(true)(3) gives "Sail No" and
// Captions()(3) gives "Segel-Nr.".
std::string Captions::operator()(int number) const {
    // Checked before the language choice, so the unit captions win in both languages.
    if (number == kWindForce) return wind_;
    if (number == kCourseLength) return course_;
    return english_ ? englishText(number) : german(number);
}

// Numbers outside 0 to kCount - 1, negative ones included, give an empty text instead of an index
// past the table. Because the method is static it knows no units, so german(44) gives the Beaufort
// caption whatever wind unit the regatta uses.
std::string Captions::german(int number) {
    // The cast to std::size_t comes only after the range check, so a negative number never turns
    // into a huge index.
    return number >= 0 && number < kCount ? kTable[std::size_t(number)].first : "";
}

// Uses the same bounds as german() and reads the other column of the same row: englishText(38)
// gives "Page: " where german(38) gives "Seite: ".
std::string Captions::englishText(int number) {
    return number >= 0 && number < kCount ? kTable[std::size_t(number)].second : "";
}

} // namespace kw::lists
