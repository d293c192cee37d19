/*
 * Writes the certificate data as tab-separated lines through CrLfWriter. The head line's columns
 * depend on the frame's flags, the class's crew size and its scoring kind, and each boat row adds
 * cells under the same conditions so they fall under their heads. Rows pair in.list.boats[i] with
 * in.files[i] by index, so both must be in the same order.
 */
#include "exchange/CertificateFile.h"

#include "lists/ListFrame.h"
#include "util/CrLfWriter.h"

namespace kw::exchange {

namespace {

// Three heads (name, club, DSV) per person, indexed like personNames and persons in the boat data.
const char* const kPersonHeads[6][3] = {
    {"Stm-Name", "Stm-Club", "Stm-DSV"}, {"Vsch-Name", "V-Club", "V-DSV"},
    {"Crew3-Name", "C3-Club", "C3-DSV"}, {"Crew4-Name", "C4-Club", "C4-DSV"},
    {"Crew5-Name", "C5-Club", "C5-DSV"}, {"Crew6-Name", "C6-Club", "C6-DSV"}};

// Group scoring wins over the kind; kinds not named here, ORC time on distance among them, give an
// empty text.
std::string scoringKind(const lists::ResultClass& k) {
    if (k.groupScoring) return "Gruppen-Wertung";
    if (k.scoringKind == store::ScoringKind::Class) return "Klassen-Wertung";
    if (k.scoringKind == store::ScoringKind::Yardstick) return "Yardstick-Wertung";
    if (k.scoringKind == store::ScoringKind::YardstickCurrent) return "Yardstick/Strom-Wertung";
    if (k.scoringKind == store::ScoringKind::OrcTimeOnTime) return "ORC Club-ILC";
    return {};
}

} // namespace

void writeCertificateFile(const ResultFileInput& in, std::ostream& out) {
    const lists::FrameData& f = in.frame;
    const lists::ResultClass& k = in.klass();
    const store::ScoringKind art = k.scoringKind;
    util::CrLfWriter w(out);
    std::string head = "Platz\tPunkte\t";
    if (f.Land) head += "Land\t";
    head += "Segel-Nr\t";
    if (f.YachtNa_SNr) head += "Yacht-Name\t";
    if (f.BugNr_SNr) head += "Bug-Nr\t";
    for (int p = 0; p < 6 && p < k.crewSize; ++p)
        for (const char* cell : kPersonHeads[p])
            head += std::string(cell) + "\t";
    if (art != store::ScoringKind::Class) head += "Boots-Typ\t";
    if (art == store::ScoringKind::Yardstick || art == store::ScoringKind::YardstickCurrent)
        head += "Ystick\t";
    if (art == store::ScoringKind::OrcTimeOnTime) head += "ILC\t";
    if (art == store::ScoringKind::OrcTimeOnDistance) head += "GPH\t";
    head += "Klassen-Name\t";
    w.writeLine(head);

    for (std::size_t i = 0; i < in.list.boats.size(); ++i) {
        const lists::ResultBoat& b = in.list.boats[i];
        const FileBoat& fb = in.files[i];
        std::string row = fb.totalRank + "\t" + b.total + "\t";
        if (f.Land) row += b.nat + "\t";
        row += b.sailNo + "\t";
        if (f.YachtNa_SNr) row += fb.yachtName + "\t";
        if (f.BugNr_SNr) row += fb.bowNo + "\t";
        int skipped = 0;
        for (int p = 0; p < 6 && p < k.crewSize; ++p) {
            const auto& [surname, firstName] = fb.personNames[std::size_t(p)];
            // The helmsman is always written. A later person without names is left out, and the
            // persons after it move left into its columns. For example, with crew size 3 and an
            // empty second person, the third fills the "Vsch" columns.
            if (p > 0 && surname.empty() && firstName.empty()) {
                ++skipped;
                continue;
            }
            const lists::PersonCells& cells = b.persons[std::size_t(p)];
            row += firstName + " " + surname + "\t" + cells.club + "\t" + cells.dsv + "\t";
        }
        // Three empty cells per left-out person keep the row as wide as the head.
        row += std::string(std::size_t(3 * skipped), '\t');
        if (art != store::ScoringKind::Class) row += b.boatType + "\t";
        if (art == store::ScoringKind::Yardstick || art == store::ScoringKind::YardstickCurrent)
            row += fb.Ystck + "\t";
        if (art == store::ScoringKind::OrcTimeOnTime) row += fb.ILC + "\t";
        if (art == store::ScoringKind::OrcTimeOnDistance) row += fb.GPH + "\t";
        row += k.name + "\t";
        w.writeLine(row);
    }

    w.writeLine();
    w.writeLine("D A T E N   F Ü R   U R K U N D E N D R U C K");
    // Without an open regatta only the heading is written.
    if (!in.regattaOpen) return;
    w.writeLine("Veranstaltung: " + f.RegName);
    w.writeLine("Klasse: " + k.name);
    w.writeLine("Datum: " + f.RegDatum);
    w.writeLine("WF-Ltr: " + f.WfLeiter);
    w.writeLine("Wertungs-Art: " + scoringKind(k));
    w.writeLine("Punkt-System: " + lists::pointSystemText(k.pointsSystem));
}

} // namespace kw::exchange
