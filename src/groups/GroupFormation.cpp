/*
 * Forms the start groups of a group scoring: it checks the class definitions and qualification
 * ranks, then writes each entry's group letter, primary class (PKl) and overall secondary class
 * (SK1) in one bulk update through writeEntries. Entries are dealt in rank order by a meander, by
 * colour letters mapped to two primary classes, or split into gold and silver; manual assignment,
 * reset and single-entry edits use the same path. The checks leave the class number and counts
 * that errorMessage and informationText later put into their texts, so those texts follow the
 * check that produced the code.
 */
#include "groups/GroupFormation.h"

#include "scoring/RaceMarks.h"
#include "scoring/ScoringEngine.h"
#include "store/ClassParams.h"
#include "store/DataModule.h"
#include "store/EntryClasses.h"
#include "store/EntryCount.h"
#include "store/OperationMark.h"
#include "util/IntegerText.h"
#include "util/Padding.h"

#include <algorithm>
#include <random>

namespace kw::groups {

using store::RecordId;
using store::TableRows;

namespace {

// Colour letters in the order of the meander groups 1 to 4 and of the columns of the colour table.
constexpr char kLetters[] = {'B', 'G', 'R', 'Y'};

} // namespace

// Deals the 0-based position p to a group 1 to n back and forth: with n 3, positions 0 to 5 give
// 1, 2, 3, 3, 2, 1 and position 6 starts over at 1.
int GroupFormation::meanderGroup(int p, int n) {
    const int r = p % (2 * n);
    return r < n ? r + 1 : 2 * n - r;
}

std::string GroupFormation::errorMessage(int code) const {
    const std::string n = std::to_string(failedClass_);
    switch (code) {
    case NoOverallClass:
        return "Es existiert keine Sekundärklasse mit Kennzeichen \"Gr-W\"!\rEine Sekundärklasse mit "
               "Kennzeichen "
               "\"Gr-W\" wird aber zur Bildung des Gesamtergebnisses benötigt!\r\rDer Dialog zur "
               "Gruppenbildung "
               "wird abgebrochen!";
    case TooFewGroups:
        return "Sie haben  " + std::to_string(planned_) + "  Gruppen geplant, " + "es ist/sind aber nur  " +
               std::to_string(primaryCount_) + "  Primärklasse(n) definiert!" + "\r" +
               "Für jede Gruppe muß eine Primärklasse mit Kennzeichen \"Gr-W\" definiert sein!" + "\r\r" +
               "Der Dialog zur Gruppenbildung wird abgebrochen!";
    case OnlyOnePrimary:
        return "Es ist nur  1  Primärklasse mit Kennzeichen \"Gr-W\" definiert!\rFür diese Art der "
               "Gruppenwertung "
               "werden aber  2  Primärklassen benötigt!\r\rDer Dialog zur Gruppenbildung wird abgebrochen!";
    case QualiIncomplete:
        return "Der Qualifikations-Rang (\"Quali\"-Spalte) wurde lückenhaft eingetragen!\rFür jeden Segler "
               "muß "
               "hier ein Wert eingetragen werden (z. B. Platz in der Aktuellen Rangliste).\r\rDer Dialog zur "
               "Gruppenbildung wird abgebrochen!";
    case NoSuchClass:
        return "Die angegebene Klasse  " + n + "  existiert nicht!" + "\r" +
               "Bitte überprüfen Sie die Klassen-Definitionen." + "\r\r" +
               "Der Dialog zur Vorbereitung der Finalläufe wird abgebrochen!";
    case NotGroupPrimary:
        return "Die angegebene Klasse  " + n + "  ist entweder keine Primärklasse oder" + "\r" +
               "das Kennzeichen \"Gr-W\" wurde nicht gesetzt!" + "\r" +
               "Bitte überprüfen Sie die Klassen-Definitionen." + "\r\r" +
               "Der Dialog zur Vorbereitung der Finalläufe wird abgebrochen!";
    case OverallIncomplete:
        return "Die Zuordnung der Boote zur Sekundärklasse  " + std::to_string(state_.group.slot(5)) +
               "  ist lückenhaft" + "\r" + "Bitte überprüfen Sie die Sekundärklasse." + "\r\r" +
               "Der Dialog wird abgebrochen!";
    default:
        return {};
    }
}

int GroupFormation::groupCheck(bool meander, int planned) {
    int p = 0, s = 0;
    state_.params().forEachDefined([&](int, const store::ClassParam& c) {
        if (!c.GroupScoring) return;
        if (c.isPrimary()) ++p;
        if (c.isSecondary()) ++s;
    });
    // The counts are kept for the TooFewGroups message.
    primaryCount_ = p;
    planned_ = planned;
    infoKind_ = 0;
    int code = NoError;
    if (meander) {
        if (p < planned) {
            code = TooFewGroups;
        } else {
            // Slots after the planned groups are cleared, so the meander uses only slots 1 to
            // planned.
            for (int i = planned + 1; i <= 4; ++i)
                state_.group.setSlot(i, 0);
            classList_.clear();
            for (int i = 1; i <= planned; ++i) {
                // Builds the class list for the information text: slots 3, 4 and 5 give "3, 4 und
                // 5".
                if (i > 1) classList_ += i == planned ? " und " : ", ";
                classList_ += std::to_string(state_.group.slot(i));
            }
            infoKind_ = 2;
        }
    } else if (p < 2) {
        code = OnlyOnePrimary;
    } else {
        infoKind_ = 1;
    }
    // A missing overall secondary class overrides any other code, and any error clears the
    // information kind so that informationText stays empty.
    if (s < 1) code = NoOverallClass;
    if (code != NoError) infoKind_ = 0;
    return code;
}

std::string GroupFormation::informationText() const {
    // No text when the last check failed or set no information kind, or when GrupWfn is set.
    if (infoKind_ == 0 || state_.group.GrupWfn) return {};
    const GroupSettings& g = state_.group;
    std::string text =
        "Info über die Verwendung von Klassen:\r\rFür die Gruppenwertung werden die Primärklassen  ";
    text += infoKind_ == 1 ? std::to_string(g.slot(1)) + "  und  " + std::to_string(g.slot(2)) : classList_;
    text += std::string("  verwendet!") + "\r" +
            "Für die Ergebniseingabe und für die Wertung der Einzelgruppen bitte diese Primärklassen "
            "heranziehen." +
            "\r\r";
    text += infoKind_ == 1 ? "Das Gesamtergebnis über beide Gruppen wird mit der Sekundärklasse  "
                           : "Das Gesamtergebnis über alle Gruppen wird mit der Sekundärklasse  ";
    return text + std::to_string(g.slot(5)) + "  ermittelt.";
}

int GroupFormation::qualificationCheck() const {
    TableRows segler(state_.data().table(store::TableId::Segler));
    for (RecordId id : segler.ids())
        if (segler.integer(id, "QualRg") <= 0) return QualiIncomplete;
    return NoError;
}

std::vector<RecordId> GroupFormation::entriesByRank(const char* rankField) const {
    TableRows segler(state_.data().table(store::TableId::Segler));
    std::vector<RecordId> ids = segler.ids();
    std::vector<std::pair<int, RecordId>> ranked;
    ranked.reserve(ids.size());
    for (RecordId id : ids) {
        const int rank = segler.integer(id, rankField);
        // Unranked entries get the largest int so they sort last, and stable_sort keeps table
        // order among equal ranks: ranks 3, 0, 1 give the order third, first, second entry.
        ranked.emplace_back(rank > 0 ? rank : INT32_MAX, id);
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // ids already has the right size, so it is overwritten in sorted order.
    for (std::size_t i = 0; i < ranked.size(); ++i)
        ids[i] = ranked[i].second;
    return ids;
}

void GroupFormation::writeEntries(
    const std::function<void(store::Record&, const TableRows&, std::size_t)>& change,
    const std::vector<RecordId>& ids) {
    store::BulkUpdate bulk(state_.data());
    TableRows segler(state_.data().table(store::TableId::Segler));
    for (std::size_t i = 0; i < ids.size(); ++i) {
        store::Record r = segler.record(ids[i]);
        const store::Record before = r;
        change(r, segler, i);
        // Only records the change function altered are written back.
        if (r != before) segler.update(ids[i], r);
    }
    bulk.commit();
    // The entry counts are recounted after the commit so that they see the new class fields.
    store::recountEntries(state_.data(), &state_.params());
    state_.markChanged();
}

void GroupFormation::meanderAssignment() {
    const GroupSettings& g = state_.group;
    // The group count is held to 1 to 4, the slots that carry primary classes.
    const int n = std::max(1, std::min(g.GrupZahl, 4));
    writeEntries(
        [&](store::Record& r, const TableRows& rows, std::size_t p) {
            // Position p in rank order picks the meander group, whose slot gives the primary
            // class; every entry gets the overall class of slot 5 as SK1.
            rows.set(r, "PKl", store::EntryClasses::fieldOf(g.slot(meanderGroup(int(p), n))));
            rows.set(r, "SK1", store::EntryClasses::fieldOf(g.slot(5)));
        },
        entriesByRank(g.GrupWfn ? "GesamtRg" : "QualRg"));
}

int GroupFormation::colourClass(char letter, int pairs) const {
    const int c1 = state_.group.slot(1), c2 = state_.group.slot(2);
    // B, G, R, Y under the pair choices 1 to 3
    static constexpr int table[3][4] = {{1, 1, 2, 2}, {2, 1, 2, 1}, {2, 1, 1, 2}};
    // Pair choices outside 1 to 3 are held to the nearest row. With choice 2, B and R map to the
    // second class and G and Y to the first.
    const int row = std::max(1, std::min(pairs, 3)) - 1;
    for (int i = 0; i < 4; ++i)
        if (kLetters[i] == letter) return table[row][i] == 1 ? c1 : c2;
    // A letter other than B, G, R and Y maps to no class.
    return 0;
}

void GroupFormation::colourAssignment(bool recolour, int pairs) {
    const GroupSettings& g = state_.group;
    std::vector<RecordId> ids = recolour ? entriesByRank(g.GrupWfn ? "GesamtRg" : "QualRg")
                                         : TableRows(state_.data().table(store::TableId::Segler)).ids();
    writeEntries(
        [&](store::Record& r, const TableRows& rows, std::size_t p) {
            // Recolouring deals letters in a meander of four: positions 0 to 7 get B, G, R, Y, Y,
            // R, G, B. Without recolouring the stored letters are used in table order.
            if (recolour) rows.set(r, "Gruppe", std::string(1, kLetters[meanderGroup(int(p), 4) - 1]));
            const std::string letter = store::valueText(rows.get(r, "Gruppe"));
            // An entry without a single known letter keeps its primary class but still gets SK1.
            if (letter.size() == 1 && colourClass(letter[0], pairs) != 0)
                rows.set(r, "PKl", store::EntryClasses::fieldOf(colourClass(letter[0], pairs)));
            rows.set(r, "SK1", store::EntryClasses::fieldOf(g.slot(5)));
        },
        ids);
}

int GroupFormation::goldSilver(int goldClass, int silverClass, int goldBoats) {
    GroupSettings& g = state_.group;
    g.GrupGoldKlNr = goldClass;
    g.setSlot(1, goldClass);
    g.GrupSilberKlNr = silverClass;
    g.setSlot(2, silverClass);
    g.GrupGoldZahl = goldBoats;
    for (int c : {goldClass, silverClass}) {
        // failedClass_ names the class under check for the NoSuchClass and NotGroupPrimary
        // messages.
        failedClass_ = c;
        if (!store::ClassParams::isClassNumber(c) || !state_.params().at(c).Defined) return NoSuchClass;
        const store::ClassParam& p = state_.params().at(c);
        if (!p.isPrimary() || !p.GroupScoring) return NotGroupPrimary;
    }
    // After a meander or colour grouping the overall class is scored first, and its error code
    // stops the split.
    if (g.GrupArt == GroupSettings::Meander || g.GrupArt == GroupSettings::Colours) {
        const int code = scoreOverallClass();
        if (code != NoError) return code;
    }
    const std::vector<RecordId> ids =
        g.GrupWfn ? entriesByRank("GesamtRg") : TableRows(state_.data().table(store::TableId::Segler)).ids();
    writeEntries(
        [&](store::Record& r, const TableRows& rows, std::size_t p) {
            // The first goldBoats entries, ranked by GesamtRg when GrupWfn is set and in table
            // order otherwise, go gold: with 20, positions 0 to 19 are gold and the rest silver.
            rows.set(r, "PKl", store::EntryClasses::fieldOf(int(p) < goldBoats ? goldClass : silverClass));
        },
        ids);
    // The races sailed so far are fixed in every group class before the kind becomes gold/silver.
    fixSailedRaces();
    g.GrupArt = GroupSettings::GoldSilver;
    state_.storeGroupSettings();
    return NoError;
}

void GroupFormation::fixSailedRaces() {
    store::BulkUpdate bulk(state_.data());
    TableRows klassen(state_.data().table(store::TableId::Klassen));
    std::vector<int> fixed;
    // Group classes come from slots 1 to 4; empty slots hold 0 and are skipped.
    for (int i = 1; i <= 4; ++i)
        if (state_.group.slot(i) != 0) fixed.push_back(state_.group.slot(i));
    for (RecordId id : klassen.ids()) {
        if (std::find(fixed.begin(), fixed.end(), klassen.integer(id, "KlNr")) == fixed.end()) continue;
        store::Record r = klassen.record(id);
        scoring::RaceMarks marks(klassen.text(id, "Gewert_Wf"));
        marks.fixScoredRaces();
        klassen.set(r, "Gewert_Wf", marks.text());
        // Every matching class record is written back, changed or not.
        klassen.update(id, r);
    }
    bulk.commit();
    state_.markChanged();
}

int GroupFormation::scoreOverallClass() {
    const GroupSettings& g = state_.group;
    const int overall = g.slot(5);
    // Without GrupWfn or a valid slot 5 class there is nothing to score and no error.
    if (!g.GrupWfn || !store::ClassParams::isClassNumber(overall)) return NoError;
    const store::ClassParam& p = state_.params().at(overall);
    if (!p.isSecondary() || !p.GroupScoring) return NoError;
    TableRows segler(state_.data().table(store::TableId::Segler));
    for (RecordId id : segler.ids())
        if (store::EntryClasses::classOfField(segler.text(id, "SK1")) != overall) return OverallIncomplete;
    // The print-mode run happens only when an engine is attached.
    if (engine_) engine_->printModeRun(overall);
    return NoError;
}

void GroupFormation::clearAssignment() {
    // When GrupWfn is set the existing assignment is kept.
    if (state_.group.GrupWfn) return;
    writeEntries(
        [](store::Record& r, const TableRows& rows, std::size_t) {
            for (const char* field : {"Gruppe", "PKl", "SK1"})
                rows.set(r, field, std::string());
        },
        TableRows(state_.data().table(store::TableId::Segler)).ids());
}

bool GroupFormation::manualAssignmentComplete() const {
    const bool byClass = state_.group.GrupArt == GroupSettings::MeanderManual;
    TableRows segler(state_.data().table(store::TableId::Segler));
    for (RecordId id : segler.ids())
        if (util::trimBlanks(segler.text(id, byClass ? "PKl" : "Gruppe")).empty()) return false;
    return true;
}

void GroupFormation::endManualAssignment() {
    GroupSettings& g = state_.group;
    // The manual kinds turn into their automatic counterparts; other kinds are stored unchanged.
    if (g.GrupArt == GroupSettings::MeanderManual) g.GrupArt = GroupSettings::Meander;
    if (g.GrupArt == GroupSettings::ColoursManual) g.GrupArt = GroupSettings::Colours;
    state_.storeGroupSettings();
}

void GroupFormation::randomQualification(std::uint32_t seed) {
    store::OperationMark operation(state_.data(), "Qualifikationsränge auslosen");
    TableRows segler(state_.data().table(store::TableId::Segler));
    std::vector<RecordId> keys = segler.ids();
    std::vector<int> rankOf(keys.size());
    std::mt19937 random(seed);
    std::vector<std::size_t> open(keys.size());
    for (std::size_t i = 0; i < open.size(); ++i)
        open[i] = i;
    // Each step draws one open position and gives it the next rank, so ranks 1 to n form a
    // permutation; the same seed gives the same ranks with the same standard library.
    for (int next = 1; !open.empty(); ++next) {
        std::uniform_int_distribution<std::size_t> draw(0, open.size() - 1);
        const std::size_t at = draw(random);
        rankOf[open[at]] = next;
        open.erase(open.begin() + std::ptrdiff_t(at));
    }
    writeEntries(
        [&](store::Record& r, const TableRows& rows, std::size_t p) { rows.set(r, "QualRg", rankOf[p]); },
        keys);
}

void GroupFormation::reset() {
    store::OperationMark operation(state_.data(), "Startgruppen zurücksetzen");
    GroupSettings& g = state_.group;
    g.GrupArt = GroupSettings::None;
    // Reset clears the kind, pair choice, gold numbers and GrupWfn; the group count and the class
    // slots stay as they are.
    g.GrupPaare = g.GrupGoldZahl = g.GrupGoldKlNr = g.GrupSilberKlNr = 0;
    g.GrupWfn = false;
    state_.storeGroupSettings();
    writeEntries(
        [](store::Record& r, const TableRows& rows, std::size_t) {
            for (const char* field : {"Gruppe", "PKl", "SK1"})
                rows.set(r, field, std::string());
        },
        TableRows(state_.data().table(store::TableId::Segler)).ids());
}

void GroupFormation::setEntryGroup(const std::string& key, char letter, int classNo) {
    TableRows segler(state_.data().table(store::TableId::Segler));
    for (RecordId id : segler.ids()) {
        // SSNr must match exactly; only the first matching entry is changed, and an unknown key
        // changes nothing.
        if (segler.text(id, "SSNr") != key) continue;
        writeEntries(
            [&](store::Record& r, const TableRows& rows, std::size_t) {
                rows.set(r, "Gruppe", std::string(1, letter));
                rows.set(r, "PKl", store::EntryClasses::fieldOf(classNo));
                rows.set(r, "SK1", store::EntryClasses::fieldOf(state_.group.slot(5)));
            },
            {id});
        return;
    }
}

void GroupFormation::setEntryClass(const std::string& key, int classNo) {
    TableRows segler(state_.data().table(store::TableId::Segler));
    for (RecordId id : segler.ids()) {
        if (segler.text(id, "SSNr") != key) continue;
        writeEntries(
            [&](store::Record& r, const TableRows& rows, std::size_t) {
                rows.set(r, "PKl", store::EntryClasses::fieldOf(classNo));
                rows.set(r, "SK1", store::EntryClasses::fieldOf(state_.group.slot(5)));
            },
            {id});
        return;
    }
}

void GroupFormation::clearEntry(const std::string& key, bool letterToo) {
    TableRows segler(state_.data().table(store::TableId::Segler));
    for (RecordId id : segler.ids()) {
        if (segler.text(id, "SSNr") != key) continue;
        writeEntries(
            [&](store::Record& r, const TableRows& rows, std::size_t) {
                // letterToo also clears the colour letter; the class fields are always cleared.
                if (letterToo) rows.set(r, "Gruppe", std::string());
                rows.set(r, "PKl", std::string());
                rows.set(r, "SK1", std::string());
            },
            {id});
        return;
    }
}

} // namespace kw::groups
