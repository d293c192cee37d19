/*
 * Rebuilds the class parameters from the Klassen table in one pass. It resets the slots while
 * keeping the run-time fields and reads each record whose KlNr is 1 to 15. It then pads the
 * Gewert_Wf race marks, moves an idle view to its first record, creates the crew table if needed,
 * and shows or hides the group and final pages. Final roles come from links_.finalClasses when
 * that link is set, otherwise from the Regatta record's MOF_Parameter text.
 */
#include "store/ClassParamsRebuild.h"

#include "store/ClassParams.h"
#include "store/CrewRows.h"
#include "store/RuleContext.h"
#include "store/TableRows.h"
#include "util/IntegerText.h"
#include "util/Padding.h"
#include "util/Utf8.h"

namespace kw::store {

namespace {

// Gewert_Wf holds one character per race mark; shorter texts are filled with '0' up to this
// length.
constexpr int kRaceMarkLength = 15;

// The crew size of a class record: Msch_St as a whole number of at least 1, else nothing.
std::optional<int> crewSizeOf(const std::string& text) {
    // Blank, non-numeric, below 1 or above 99 all give nothing, so CrewSize keeps the reset value
    // 1; "2" gives 2, while "0" and "100" give nothing.
    if (util::isBlank(text)) return std::nullopt;
    const auto n = util::parseInteger(text);
    if (!n || *n < 1 || *n > 99) return std::nullopt;
    return static_cast<int>(*n);
}

} // namespace

ClassParamsRebuild::ClassParamsRebuild(RuleContext& context, CrewRows& crewRows)
    : context_(context), crewRows_(crewRows) {}

void ClassParamsRebuild::rebuild() {
    Table& klassen = context_.dm.table(TableId::Klassen);
    if (!klassen.isOpen()) return;
    ScopedSwitch loading(context_.state.classParamsLoading);
    // Resetting before reading leaves a class whose record disappeared undefined, while its marks
    // and scoring flags survive.
    context_.params.resetForRebuild();
    // Computed once and shared by every readClass call below.
    const FinalClassNumbers finals = finalClasses();
    TableRows rows(klassen);
    for (RecordId id : rows.ids()) {
        const int n = rows.integer(id, "KlNr");
        // Records with KlNr outside 1 to 15 are skipped here, yet padRaceMarks still pads a record
        // whose KlNr is 0.
        if (ClassParams::isClassNumber(n)) readClass(n, rows.record(id), finals);
    }
    padRaceMarks();
    View& view = context_.dm.view(ViewId::Klassen);
    // Not moved while a record is being edited, so that record stays current.
    if (view.isOpen() && !view.isEditing()) view.first();
    ensureCrewTable();
    showPages();
}

void ClassParamsRebuild::readClass(int n, const Record& r, const FinalClassNumbers& finals) {
    TableRows rows(context_.dm.table(TableId::Klassen));
    auto text = [&](const char* field) { return valueText(rows.get(r, field)); };
    auto flag = [&](const char* field) { return valueBool(rows.get(r, field)); };

    ClassParam& p = context_.params.at(n);
    p.Defined = true;
    p.Name = text("KlName");
    p.ScoringKind = scoringKindOf(text("Wert_Art"));
    p.ResultKind = resultKindOf(text("Erg_Art"));
    p.Kangaroo = isKangarooStart(text("W_Art"));
    p.Discards = static_cast<std::int16_t>(valueInt(rows.get(r, "Anz_Strei")));
    p.PointsSystem = pointsSystemOf(text("Pkt_System"));
    p.RankingList = flag("RL_Wert");
    p.RankingFactor = static_cast<float>(valueNumber(rows.get(r, "Q_Fakt")));
    p.BirthYears = flag("Jahrgang");
    p.EntryCount = static_cast<std::int16_t>(valueInt(rows.get(r, "Anz_Segler")));
    p.ClassKind = classKindOf(text("Kl_Art"));
    p.TakeOverPrimary = flag("PrimWert");
    p.TeamScoring = flag("TeamWertung");
    p.GroupScoring = flag("GR_Wert");
    p.Final = flag("MO-F");

    // The any flags are set only here, after resetForRebuild cleared them, so each ends true when
    // at least one class qualifies.
    if (p.isClassStartTimed()) context_.params.setAnyTimedClass();
    if (p.BirthYears) context_.params.setAnyBirthYears();
    // A missing or bad Msch_St leaves CrewSize at 1 and has no effect on largestCrewSize.
    if (auto size = crewSizeOf(text("Msch_St"))) {
        p.CrewSize = static_cast<std::int16_t>(*size);
        context_.params.raiseLargestCrewSize(*size);
    }
    // A secondary final class is always the fleet overall class; other final classes take the role
    // their number has in the final plan, and non-final classes keep FinalRole None from the
    // reset.
    if (p.Final) p.FinalRole = p.isSecondary() ? FinalRole::FleetOverall : finalRoleOf(finals.roleOf(n));
}

void ClassParamsRebuild::padRaceMarks() {
    TableRows rows(context_.dm.table(TableId::Klassen));
    for (RecordId id : rows.ids()) {
        const int n = rows.integer(id, "KlNr");
        const std::string marks = rows.text(id, "Gewert_Wf");
        // Numbers below 0 or above 15 and marks already 15 characters or longer are left alone;
        // the length is counted in characters, not bytes. For example, "101" becomes
        // "101000000000000".
        if (n < 0 || n > ClassParams::kLastClass || util::characterCount(marks) >= kRaceMarkLength) continue;
        // Copies the stored record, changes the one field and writes the whole record back.
        Record r = context_.dm.table(TableId::Klassen).record(id);
        rows.set(r, "Gewert_Wf", util::padRight(marks, kRaceMarkLength, '0'));
        rows.update(id, r);
    }
}

void ClassParamsRebuild::ensureCrewTable() {
    // The crew table is needed only when some class has more than three crew members; nothing
    // happens when it is already open.
    if (context_.params.largestCrewSize() <= 3 || context_.dm.table(TableId::Crew).isOpen()) return;
    // Crew rows are created for the existing entries only when the link is set and reports that
    // the table now exists.
    if (links_.createCrewTable && links_.createCrewTable()) crewRows_.createForAllEntries();
}

void ClassParamsRebuild::showPages() {
    bool anyGroup = false, anyFinal = false;
    context_.params.forEachDefined([&](int, const ClassParam& p) {
        anyGroup = anyGroup || p.GroupScoring;
        anyFinal = anyFinal || p.Final;
    });
    TableRows regatta(context_.dm.table(TableId::Regatta));
    const auto first = regatta.firstId();
    // A missing Regatta record counts as a final race not yet scored.
    const bool finalRaceScored = first && regatta.flag(*first, "MOF_FinWf");
    // The group page is hidden once the final race has been scored, even while some class still
    // uses group scoring.
    context_.pages().showGroupPage(anyGroup && !finalRaceScored);
    context_.pages().showFinalPage(anyFinal);
}

FinalClassNumbers ClassParamsRebuild::finalClasses() const {
    if (links_.finalClasses) return links_.finalClasses();
    TableRows regatta(context_.dm.table(TableId::Regatta));
    const auto first = regatta.firstId();
    // Without a Regatta record, the parameters are read from an empty text; the 0 passes no
    // qualifying class.
    return FinalClassNumbers::fromParameters(first ? regatta.text(*first, "MOF_Parameter") : std::string(),
                                             0);
}

} // namespace kw::store
