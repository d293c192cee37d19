/*
 * Builds one class's entry list and writes it as tab-separated text. classEntries gathers the live
 * entries that name the class, pairs each with its crew record and sorts them. EntryListText turns
 * the frame, class and print choice into column flags once; header, mainLine and personLines all
 * read these flags, so the head and every row keep the same columns. Persons stand either side by
 * side on the entry's line or one per line beneath it.
 */
#include "exchange/EntryListFile.h"

#include "exchange/ResultTextFile.h"
#include "store/DataModule.h"
#include "util/CrLfWriter.h"
#include "util/DecimalText.h"

#include <algorithm>

namespace kw::exchange {

using lists::RecordText;

// Returns no rows when the entries table is not open. Class numbers are compared as text, so "PKl"
// or one of "SK1" to "SK5" must read exactly the number's decimal form, e.g. "12".
std::vector<EntryRow> classEntries(store::DataModule& dm, const lists::FrameData& frame, int classNo) {
    const store::Table& segler = dm.table(store::TableId::Segler);
    const store::Table& crew = dm.table(store::TableId::Crew);
    std::vector<EntryRow> rows;
    if (!segler.isOpen()) return rows;
    const std::string number = std::to_string(classNo);
    for (store::RecordId id = 0; id < segler.records().size(); ++id) {
        if (!segler.isLive(id)) continue;
        const RecordText s(segler, segler.record(id));
        bool member = s.text("PKl") == number;
        for (int n = 1; n <= 5 && !member; ++n)
            member = s.text("SK" + std::to_string(n)) == number;
        if (member) rows.push_back({s, RecordText::byKey(crew, {store::Value(s.text("SSNr"))})});
    }
    // Without sail numbers the yacht column gives the order: the yacht names it shows, or the bow
    // numbers when it shows those; otherwise the entries' key order.
    const std::string field = frame.showsSailNo() ? "" : frame.YachtNa_SNr ? "YachtName" : "BugNr";
    // Only text is compared, so "10" sorts before "9". Entries equal in both keys keep their table
    // order.
    std::stable_sort(rows.begin(), rows.end(), [&](const EntryRow& a, const EntryRow& b) {
        if (!field.empty() && a.entry.text(field) != b.entry.text(field))
            return a.entry.text(field) < b.entry.text(field);
        return a.entry.text("SSNr") < b.entry.text("SSNr");
    });
    return rows;
}

namespace {

struct Cells {
    std::string text;
    void add(const std::string& cell) { text += cell + "\t"; }
};

class EntryListText {
public:
    // Derives the flags once. The country column shows only beside sail numbers, and the boat
    // block only when printing boat types or ORC factors. A separate club-name column appears only
    // when persons stand one per line.
    EntryListText(const ResultFileInput& in, PrintOf printOf)
        : in_(in), f_(in.frame), c_(in.frame.captions()), printOf_(printOf) {
        yacht_ = f_.YachtNa_SNr || f_.BugNr_SNr;
        sailNo_ = f_.showsSailNo();
        country_ = f_.Land && sailNo_;
        dsv_ = !f_.DSV;
        year_ = in.klass().birthYears;
        const lists::ResultClass& k = in.klass();
        notPlain_ = k.scoringKind != store::ScoringKind::Class || k.kangaroo;
        yardstickClass_ = k.kangaroo || k.scoringKind == store::ScoringKind::Yardstick ||
                          k.scoringKind == store::ScoringKind::YardstickCurrent;
        boatBlock_ = printOf == PrintOf::BoatType || printOf == PrintOf::OrcFactors;
        clubNames_ = printOf == PrintOf::ClubNames && !in.sideBySide;
    }

    void write(const std::vector<EntryRow>& rows, std::ostream& out) const {
        util::CrLfWriter w(out);
        std::vector<std::string> head = fileHeaderLines(in_, false);
        // The common file head's first line is replaced by this list's own title, in English or
        // German.
        head.front() = in_.english() ? "E N T R Y   L I S T" : "M E L D E L I S T E";
        for (const std::string& line : head)
            w.writeLine(line);
        w.writeLine(header());
        w.writeLine();
        // Numbering starts at 1 and follows the sorted order.
        int number = 0;
        for (const EntryRow& row : rows) {
            w.writeLine(mainLine(row, ++number));
            for (const std::string& line : personLines(row))
                w.writeLine(line);
        }
    }

private:
    void personHeader(Cells& line, int caption) const {
        line.add(c_(caption));
        if (year_) line.add(c_(10));
        line.add("Club");
        if (dsv_) line.add("DSV-Nr");
    }

    // Must add cells in the same order and under the same conditions as mainLine. A column added
    // to only one of them shifts every later cell of the other.
    std::string header() const {
        const lists::ResultClass& k = in_.klass();
        Cells line;
        line.add(c_(93) + c_(94));
        if (country_) line.add(c_(2));
        if (sailNo_) line.add(c_(59));
        if (yacht_) line.add(f_.YachtNa_SNr ? c_(5) : std::string("Bug-Nr"));
        if (in_.sideBySide) {
            personHeader(line, 6);
            if (k.crewSize > 1) personHeader(line, 8);
            if (k.crewSize >= 3) personHeader(line, 101);
        } else {
            // One heading group serves the helmsman and the crew lines below it; its caption
            // depends on whether the class has a single person.
            personHeader(line, k.crewSize < 2 ? 78 : 56);
            if (clubNames_) line.add(c_(91));
        }
        if (boatBlock_) {
            if (notPlain_) {
                line.add(c_(57));
                if (k.scoringKind == store::ScoringKind::OrcTimeOnDistance) {
                    line.add("GPH");
                    if (printOf_ == PrintOf::OrcFactors) {
                        line.add("PLT");
                        line.add("PLD");
                    }
                } else {
                    line.add(k.scoringKind == store::ScoringKind::OrcTimeOnTime ? "TMF" : "Yst");
                }
            }
            if (k.groupScoring && in_.GrupArt == 2) line.add(c_(88));
            line.add("P");
            // One column per further class field, as many as KombiWert and at most five; KombiWert
            // 2 gives "S1" and "S2".
            for (int n = 1; n <= 5 && in_.KombiWert >= n; ++n)
                line.add("S" + std::to_string(n));
            if (in_.CheckIn) line.add("Check-In");
        }
        if (printOf_ == PrintOf::YardstickReason && yardstickClass_)
            for (const char* cell : {"Boot", "Yst", "YK", "YK-Grund"})
                line.add(cell);
        return line.text;
    }

    void person(Cells& line, const RecordText& r, const std::string& prefix) const {
        line.add(f_.name(r.text(prefix + "Name"), r.text(prefix + "VName")));
        if (year_) line.add(r.text(prefix + "JG"));
        line.add(r.text(prefix + "Club"));
        if (dsv_) line.add(r.text(prefix + "DSV"));
    }

    // Empty when the person has no club or no clubName lookup is set.
    std::string clubName(const RecordText& r, const std::string& prefix) const {
        const std::string club = r.text(prefix + "Club");
        if (club.empty() || !in_.clubName) return {};
        return in_.clubName(club, r.text(prefix + "DSV"));
    }

    std::string mainLine(const EntryRow& row, int number) const {
        const lists::ResultClass& k = in_.klass();
        const RecordText& s = row.entry;
        Cells line;
        line.add(std::to_string(number));
        if (country_) line.add(s.text("Nat"));
        if (sailNo_) line.add(s.text("SNr"));
        if (yacht_) line.add(s.text(f_.YachtNa_SNr ? "YachtName" : "BugNr"));
        person(line, s, "Stm");
        if (in_.sideBySide) {
            if (k.crewSize > 1) person(line, s, "Vsch");
            if (k.crewSize > 2) person(line, s, "Vsch2");
        } else if (clubNames_) {
            line.add(clubName(s, "Stm"));
        }
        if (boatBlock_) {
            if (notPlain_) {
                line.add(s.text("Boot"));
                if (k.scoringKind == store::ScoringKind::OrcTimeOnDistance) {
                    // Fixed decimals: GPH and PLD one, PLT three, ILC four.
                    line.add(util::decimalText(s.number("GPH"), 1));
                    if (printOf_ == PrintOf::OrcFactors) {
                        line.add(util::decimalText(s.number("PLT"), 3));
                        line.add(util::decimalText(s.number("PLD"), 1));
                    }
                } else if (k.scoringKind == store::ScoringKind::OrcTimeOnTime) {
                    line.add(util::decimalText(s.number("ILC"), 4));
                } else {
                    // With IndYstK set, the individual yardstick is joined to the yardstick in the
                    // same cell, with no separator.
                    line.add(s.text("Ystck") + (f_.IndYstK ? s.text("YstckK") : std::string()));
                }
            }
            if (k.groupScoring && in_.GrupArt == 2) line.add(s.text("Gruppe"));
            line.add(s.text("PKl"));
            for (int n = 1; n <= 5 && in_.KombiWert >= n; ++n)
                line.add(s.text("SK" + std::to_string(n)));
            if (in_.CheckIn) line.add(s.flag("CheckIn") ? "Ja" : "");
        }
        if (printOf_ == PrintOf::YardstickReason && yardstickClass_)
            for (const char* field : {"Boot", "Ystck", "YstckK", "YKGrund"})
                line.add(s.text(field));
        return line.text;
    }

    // Each crew member after the helmsman, up to the crew size, gets a line. The second and third
    // come from the entry record, the fourth to sixth from the crew record. Members with an empty
    // formatted name are skipped.
    std::vector<std::string> personLines(const EntryRow& row) const {
        std::vector<std::string> lines;
        if (in_.sideBySide) return lines;
        const int crew = in_.klass().crewSize;
        // Leading tabs put the person cells under the person head: one for the number plus one
        // each for country, sail number and yacht. With country and sail number shown but no
        // yacht, that gives three.
        const std::string indent(std::size_t(1 + country_ + sailNo_ + yacht_), '\t');
        auto add = [&](const RecordText& r, const std::string& prefix) {
            if (f_.name(r.text(prefix + "Name"), r.text(prefix + "VName")).empty()) return;
            Cells line;
            person(line, r, prefix);
            if (clubNames_) line.add(clubName(r, prefix));
            lines.push_back(indent + line.text);
        };
        if (crew > 1) add(row.entry, "Vsch");
        if (crew > 2) add(row.entry, "Vsch2");
        if (crew > 3) add(row.crew, "Crew4");
        if (crew > 4) add(row.crew, "Crew5");
        if (crew > 5) add(row.crew, "Crew6");
        return lines;
    }

    const ResultFileInput& in_;
    const lists::FrameData& f_;
    lists::Captions c_;
    PrintOf printOf_;
    bool yacht_ = false, sailNo_ = false, country_ = false, dsv_ = false, year_ = false;
    bool notPlain_ = false, yardstickClass_ = false, boatBlock_ = false, clubNames_ = false;
};

} // namespace

void writeEntryListFile(const ResultFileInput& input, const std::vector<EntryRow>& rows, PrintOf printOf,
                        std::ostream& out) {
    EntryListText(input, printOf).write(rows, out);
}

} // namespace kw::exchange
