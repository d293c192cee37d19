/*
 * Plans a final race for the open regatta and deals the boats into the classes for it. The
 * operator ticks the option, fills the spin edits, and "Übernehmen" checks them, writes them to
 * state_.final, and deals the qualifying class's boats by overall rank into the final class and
 * the fleet classes. It also copies race marks and discards into the classes that have a
 * final-race role. What the dealing overwrote is kept in replaced_, so un-ticking the option can
 * put it back. The regatta hooks (regattaOpened, regattaClosed) reset that memory, and the page
 * then falls back to moving the boats into the qualifying class.
 */
#include "groups/TSheetFinale.h"

#include "platform/MessageBox.h"
#include "scoring/RaceMarks.h"
#include "store/ClassParams.h"
#include "store/DataModule.h"
#include "store/EntryClasses.h"
#include "store/EntryCount.h"
#include "store/OperationMark.h"
#include "store/TableRows.h"
#include "util/IntegerText.h"

#include <algorithm>

namespace kw::groups {

using groups::FinalParameters;
using store::RecordId;
using store::TableRows;

namespace {

// Appended to the "class does not exist" error in checkClass; it starts with a line break so the
// hint stands on its own line.
const std::string kMissingTail =
    std::string("\r") +
    "Die Klassen für die Finalwertung müssen in der Funktion \"Klassen\" definiert werden.";

// The entries by overall rank ascending (boats without one last), equal ranks in key order.
std::vector<RecordId> entriesByOverallRank(store::DataModule& dm) {
    TableRows segler(dm.table(store::TableId::Segler));
    std::vector<std::pair<int, RecordId>> ranked;
    for (RecordId id : segler.ids()) {
        const int rank = segler.integer(id, "GesamtRg");
        // A rank of 0 or below maps to INT32_MAX, so boats with ranks 3, 0, 1 come out as rank 1,
        // rank 3, then the unranked boat.
        ranked.emplace_back(rank > 0 ? rank : INT32_MAX, id);
    }
    // stable_sort keeps the order ids() gave for equal keys, which includes all unranked boats.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<RecordId> ids;
    for (auto& [rank, id] : ranked)
        ids.push_back(id);
    return ids;
}

} // namespace

// Registers every control, sets captions and ranges, and wires the handlers; the page starts
// locked until the option is ticked.
TSheetFinale::TSheetFinale(groups::GroupsAndFinals& state, platform::MessageBox& messages)
    : page::EntryPage("TSheetFinale"), state_(state), messages_(messages) {
    setCaption(kCaption);
    add(CbFinalParam);
    add(GrBoxFinalInfo);
    for (page::SpinEdit* f : fields())
        add(*f);
    for (page::Control* c : std::initializer_list<page::Control*>{&LblFlott2, &LblFlott3, &LblFlottenSKl,
                                                                  &ChBoxFinalFlotte, &BtnFinalUebernehmen,
                                                                  &BtnFinalAbbr, &BtnFinalHilfe, &tvFinale})
        add(*c);
    CbFinalParam.setCaption("Soll die nächste Wettfahrt als Finale gesegelt werden?");
    GrBoxFinalInfo.setCaption("  Informationen zum Finale  ");
    SpinEdFinalWF.setCaption("Wettfahrt-Nr. für das Finale");
    SpinEdFinalBoote.setCaption("Boote für das Finale");
    SpinEdPktMulti.setCaption("Multiplikator für Punkte der Finalwettfahrt");
    SpinEdFinalPKl.setCaption("Primärklassen-Nr. für das Finale");
    SpinEdFlottGrup.setCaption("Anzahl Gruppen für das Flottenfinale");
    SpinEdFlott1PKl.setCaption("Primärklassen-Nr. für Flotten-Gruppe 1");
    SpinEdFlott2PKl.setCaption("Primärklassen-Nr. für Flotten-Gruppe 2");
    SpinEdFlott3PKl.setCaption("Primärklassen-Nr. für Flotten-Gruppe 3");
    SpinEdFlottenSKl.setCaption("Sekundärklassen-Nr. für Flotten-Gesamtergebnis");
    SpinEdGesamtSKl.setCaption("Sekundärklassen-Nr. für Gesamtergebnis");
    // Each label copies its spin edit's caption, so that applyFleetGroups can dim label and field
    // together.
    LblFlott2.setCaption(SpinEdFlott2PKl.caption());
    LblFlott3.setCaption(SpinEdFlott3PKl.caption());
    LblFlottenSKl.setCaption(SpinEdFlottenSKl.caption());
    ChBoxFinalFlotte.setCaption("Das Flottenfinale wurde  n i c h t  durchgeführt !");
    BtnFinalUebernehmen.setCaption("Übernehmen");
    BtnFinalAbbr.setCaption("Zurücksetzen");
    BtnFinalHilfe.setCaption("Hilfe");
    // A race number of 0 means none is chosen, which checkFields rejects.
    SpinEdFinalWF.setRange(0, 15);
    SpinEdFinalBoote.setRange(2, 99);
    // The multiplier is held in tenths: 10..20 stands for 1.0..2.0 (showParameters multiplies by
    // 10, readPage divides by 10).
    SpinEdPktMulti.setRange(10, 20);
    SpinEdFlottGrup.setRange(1, 3);
    for (page::SpinEdit* f : {&SpinEdFinalPKl, &SpinEdFlott1PKl, &SpinEdFlott2PKl, &SpinEdFlott3PKl,
                              &SpinEdFlottenSKl, &SpinEdGesamtSKl})
        f->setRange(0, 15);
    // Columns SK2..SK5 are shown or hidden in pageEntered according to the regatta's KombiWert.
    tvFinale.setColumns({{"GesamtRg", "Rang", true, 45},
                         {"Nat", "Land", true, 40},
                         {"SNr", "Segel-Nr", true, 80},
                         {"StmName", "St’mann-Name", true, 140},
                         {"StmVName", "Vorname", true, 100},
                         {"StmClub", "Club", true, 70},
                         {"PKl", "P", true, 30},
                         {"SK1", "S1", true, 30},
                         {"SK2", "S2", true, 30},
                         {"SK3", "S3", true, 30},
                         {"SK4", "S4", true, 30},
                         {"SK5", "S5", true, 30}});
    CbFinalParam.OnClick = [this] { CbFinalParamClick(); };
    BtnFinalUebernehmen.OnClick = [this] { BtnFinalUebernehmenClick(); };
    BtnFinalAbbr.OnClick = [this] { BtnFinalAbbrClick(); };
    BtnFinalHilfe.OnClick = [this] { BtnFinalHilfeClick(); };
    ChBoxFinalFlotte.OnClick = [this] { ChBoxFinalFlotteClick(); };
    // Only these four fields and SpinEdFlottGrup enable "Übernehmen" when their value changes.
    for (page::SpinEdit* f : {&SpinEdFinalBoote, &SpinEdFinalPKl, &SpinEdFinalWF, &SpinEdGesamtSKl})
        f->OnChange = [this, f] { fieldChanged(*f); };
    // When the operator leaves a class field, classFieldExit checks it; a class that fails is
    // reset to 0.
    for (page::SpinEdit* f : {&SpinEdFinalPKl, &SpinEdFlott1PKl, &SpinEdFlott2PKl, &SpinEdFlott3PKl,
                              &SpinEdFlottenSKl, &SpinEdGesamtSKl})
        f->OnExit = [this, f] { classFieldExit(*f); };
    SpinEdFinalBoote.OnExit = [this] { SpinEdFinalBooteExit(); };
    SpinEdFlottGrup.OnChange = [this] { SpinEdFlottGrupChange(); };
    // The page starts locked: only the option box is usable.
    lockFields();
}

// The ten spin edits in one fixed order, used for adding, locking and unlocking them together.
std::array<page::SpinEdit*, 10> TSheetFinale::fields() {
    return {&SpinEdFinalWF,   &SpinEdFinalBoote, &SpinEdPktMulti,  &SpinEdFinalPKl,   &SpinEdFlottGrup,
            &SpinEdFlott1PKl, &SpinEdFlott2PKl,  &SpinEdFlott3PKl, &SpinEdFlottenSKl, &SpinEdGesamtSKl};
}

void TSheetFinale::regattaOpened() {
    // A fresh Replaced has kept false, so a dealing done before this opening can only be undone by
    // the fallback in restoreDealtClasses.
    replaced_ = Replaced{};
    tvFinale.setView(&state_.data().view(store::ViewId::SeMei));
    showParameters();
    lockFields();
    pageEntered();
}

// Detaches the grid from the closed regatta's view and forgets the computed marks and the dealing
// memory.
void TSheetFinale::regattaClosed() {
    tvFinale.setView(nullptr);
    tvFinale.contentsChanged();
    finalMarks_.clear();
    replaced_ = Replaced{};
}

void TSheetFinale::pageEntered() {
    TableRows regatta(state_.data().table(store::TableId::Regatta));
    const auto id = regatta.isOpen() ? regatta.firstId() : std::nullopt;
    // KombiWert, clamped to 0..5, is the number of secondary-class columns; SK1 is always shown.
    // For example, 3 shows SK2 and SK3 and hides SK4 and SK5; a regatta table that is not open
    // gives 0.
    const int secondary = id ? std::clamp(regatta.integer(*id, "KombiWert"), 0, 5) : 0;
    for (int i = 2; i <= 5; ++i)
        tvFinale.setColumnVisible("SK" + std::to_string(i), secondary >= i);
    // The fleet box is usable only while a final is planned and its race has been scored.
    ChBoxFinalFlotte.setEnabled(CbFinalParam.checked() && state_.final.FinalRaceScored);
    tvFinale.contentsChanged();
}

// The page shows the parameters held in memory; changes of the boxes by the program fire nothing.
void TSheetFinale::showParameters() {
    const FinalParameters& p = state_.final;
    CbFinalParam.setChecked(p.Option);
    SpinEdFinalWF.setValue(p.FinalRace);
    SpinEdFinalBoote.setValue(p.Boats);
    // Rounds to the nearest tenth: a multiplier of 1.5 gives 15.5, truncated to 15. The added 0.5
    // keeps a float such as 1.4999 from dropping to 14.
    SpinEdPktMulti.setValue(int(p.multiplier() * 10.0f + 0.5f));
    SpinEdFinalPKl.setValue(p.FinalClass);
    SpinEdFlottGrup.setValue(p.FleetGroups);
    SpinEdFlott1PKl.setValue(p.FleetClasses[0]);
    SpinEdFlott2PKl.setValue(p.FleetClasses[1]);
    SpinEdFlott3PKl.setValue(p.FleetClasses[2]);
    SpinEdFlottenSKl.setValue(p.FleetOverall);
    SpinEdGesamtSKl.setValue(p.OverallFinal);
    ChBoxFinalFlotte.setChecked(p.NotSailed);
}

// Locks every field and label; "Zurücksetzen" stays enabled while the option is ticked.
void TSheetFinale::lockFields() {
    CbFinalParam.setEnabled(true);
    GrBoxFinalInfo.setEnabled(false);
    for (page::SpinEdit* f : fields())
        f->setEnabled(false);
    for (page::Label* l : {&LblFlott2, &LblFlott3, &LblFlottenSKl})
        l->setEnabled(false);
    BtnFinalUebernehmen.setEnabled(false);
    BtnFinalAbbr.setEnabled(CbFinalParam.checked());
}

// Enables all ten fields, then lets applyFleetGroups dim the fields for groups that are not used.
// "Übernehmen" stays off until a field changes.
void TSheetFinale::unlockFields() {
    CbFinalParam.setEnabled(true);
    GrBoxFinalInfo.setEnabled(true);
    for (page::SpinEdit* f : fields())
        f->setEnabled(true);
    BtnFinalUebernehmen.setEnabled(false);
    BtnFinalAbbr.setEnabled(CbFinalParam.checked());
    applyFleetGroups();
}

void TSheetFinale::applyFleetGroups() {
    // On a locked page nothing is enabled, so the fleet fields stay dimmed. With 2 groups, group 2
    // and the fleet overall class are enabled and group 3 is not.
    if (!GrBoxFinalInfo.enabled()) return;
    const int groups = SpinEdFlottGrup.value();
    SpinEdFlott2PKl.setEnabled(groups >= 2);
    LblFlott2.setEnabled(groups >= 2);
    SpinEdFlottenSKl.setEnabled(groups >= 2);
    LblFlottenSKl.setEnabled(groups >= 2);
    SpinEdFlott3PKl.setEnabled(groups >= 3);
    LblFlott3.setEnabled(groups >= 3);
}

void TSheetFinale::SpinEdFlottGrupChange() {
    applyFleetGroups();
    // A change counts only while a final is planned.
    if (CbFinalParam.checked()) BtnFinalUebernehmen.setEnabled(true);
}

void TSheetFinale::fieldChanged(page::SpinEdit& field) {
    field.setFocus();
    if (CbFinalParam.checked()) BtnFinalUebernehmen.setEnabled(true);
}

// The check of a class field; 0 when it passes, with the role the class gets.
int TSheetFinale::checkClass(page::SpinEdit& field, int& role) {
    // A value of 0 never arrives here, because classFieldExit returns first; values over 15 are
    // rejected before params() is indexed.
    const int n = field.value();
    const std::string num = std::to_string(n);
    const bool finalField = &field == &SpinEdFinalPKl;
    const bool overallField = &field == &SpinEdFlottenSKl || &field == &SpinEdGesamtSKl;
    std::string message;
    if (n > 15) {
        message = "Ungültige Klassennummer!\r1 bis 15 sind gültige Klassennummern.";
    } else {
        const store::ClassParam& p = state_.params().at(n);
        const std::string notFinal =
            "Die Klassennummer " + num + " wurde nicht als MO_F-Klasse gekenzeichnet!";
        if (!p.Defined)
            message = "Klassennummer " + num + " existiert nicht!" + kMissingTail;
        else if (overallField) {
            if (p.isPrimary())
                message = "Klassennummer " + num + " ist eine Primärklasse!";
            else if (!p.Final)
                message = notFinal;
        } else if (p.isSecondary())
            message = "Klassennummer " + num + " ist eine Sekundärklasse!";
        else if (finalField && p.Final && p.FinalRole == store::FinalRole::FleetGroup)
            message = "Die Klassennummer " + num + " ist zur Wertung des Flottenfinales vorgesehen!";
        else if (!finalField && p.Final && p.FinalRole == store::FinalRole::Final)
            message = "Die Klassennummer " + num + " ist zur Wertung des Finales vorgesehen!";
        else if (!p.Final)
            message = notFinal;
    }
    // The role is set whatever the outcome: 3 for the final field, 5 for the two overall fields
    // and 4 for the fleet-group fields. The caller uses it only when the check passes.
    role = finalField ? 3 : overallField ? 5 : 4;
    if (message.empty()) return 0;
    messages_.error(message);
    return 1;
}

void TSheetFinale::classFieldExit(page::SpinEdit& field) {
    // A value of 0 means the field is empty and is not checked.
    if (field.value() == 0) return;
    int role = 0;
    if (checkClass(field, role) != 0) {
        field.setValue(0);
        field.setFocus();
        return;
    }
    // A class that passes records its role in the class parameters, and resetValues later releases
    // it.
    state_.params().at(field.value()).FinalRole = store::finalRoleOf(role);
}

void TSheetFinale::SpinEdFinalBooteExit() {
    const int boats = SpinEdFinalBoote.value();
    // Any count other than 10 only warns; the value the operator entered stays.
    if (boats == 10) return;
    messages_.warning(
        std::string(kBoatsWarningStart) + std::to_string(boats) + " Boote für das Finale geplant." + "\r" +
        "Bitte beachten Sie, dass die MO-F die 10 punktbesten Boote für das Finale vorsieht." + "\r\r" +
        "Bei Bedarf kann mit Kielwasser allerdings auch eine von 10 abweichende Bootezahl als "
        "Finale gewertet werden.");
}

void TSheetFinale::setOption(bool on) {
    CbFinalParam.setChecked(on);
}

void TSheetFinale::CbFinalParamClick() {
    if (CbFinalParam.checked()) {
        const std::vector<RecordId> ranked = entriesByOverallRank(state_.data());
        TableRows segler(state_.data().table(store::TableId::Segler));
        if (!ranked.empty()) {
            // The best-ranked boat's primary class becomes the qualifying class. A boat without a
            // readable class (0) leaves the previous Qualifying as it was.
            const int primary = store::EntryClasses::classOfField(segler.text(ranked.front(), "PKl"));
            if (primary != 0) state_.final.Qualifying = primary;
        }
        // Cancel removes the tick again and leaves fields and state as they were.
        if (messages_.confirm(kPlanQuestion, platform::Buttons::OkCancel) == platform::Answer::Cancel) {
            setOption(false);
            return;
        }
        resetValues();
        unlockFields();
        return;
    }
    // Un-ticking: once the final race has been scored, the tick is put back and nothing changes.
    if (state_.final.FinalRaceScored) {
        setOption(true);
        messages_.information(
            "Die Finalwettfahrt wurde bereits gewertet!\r\rDie Parameter des Finales können  n i c h t  mehr "
            "geändert werden!\rWenn eine Änderung der Finalwertung zwingend erforderlich ist, so muß auf "
            "die\rSicherungskopie, die nach Abschluß der Qualifikationswettfahrten erstellt "
            "wurde,\rzurückgegriffen "
            "werden.\rAuf der Basis der Sicherungskopie müssen die Parameter und Ergebnisse des "
            "Finales\rerneut "
            "eingegeben werden und der Wertungslauf der Finalwettfahrt durchgeführt werden.");
    } else if (!state_.final.Option) {
        // No plan was stored yet, so the reset values are only read back and stored with the
        // option off.
        resetValues();
        readPage();
        storeParameters();
    } else if (messages_.confirm(kChangePlanQuestion) == platform::Answer::Yes) {
        // The undo runs as one named operation.
        store::OperationMark operation(state_.data(), "Finalplanung aufheben");
        // Copied before resetValues and readPage overwrite state_.final, because undoAssignment
        // needs the classes of the plan being removed.
        const FinalParameters planned = state_.final;
        resetValues();
        readPage();
        undoAssignment(planned);
        storeParameters();
    } else {
        setOption(true);
    }
    // Every branch of un-ticking ends with the page locked.
    lockFields();
}

void TSheetFinale::BtnFinalAbbrClick() {
    if (!CbFinalParam.checked()) return;
    CbFinalParam.viewToggled(false);
    // The box was not clicked: its widget still shows the tick it had, whatever the un-ticking
    // decided. It is shown again from the model.
    const bool on = CbFinalParam.checked();
    CbFinalParam.setChecked(!on);
    CbFinalParam.setChecked(on);
}

void TSheetFinale::resetValues() {
    // Recorded from the group count the field held before it is reset to 1.
    state_.final.Sk2Used = SpinEdFlottGrup.value() > 1;
    SpinEdFinalWF.setValue(0);
    SpinEdFlottGrup.setValue(1);
    SpinEdFinalBoote.setValue(10);
    SpinEdFinalPKl.setValue(0);
    for (page::SpinEdit* f :
         {&SpinEdFlott1PKl, &SpinEdFlott2PKl, &SpinEdFlott3PKl, &SpinEdFlottenSKl, &SpinEdGesamtSKl})
        f->setValue(0);
    SpinEdPktMulti.setValue(20);
    // Releases the final-race role of every class from 1 to 15, so that a new plan can assign the
    // roles again.
    for (int n = 1; n <= 15; ++n) {
        store::ClassParam& p = state_.params().at(n);
        if (p.isFinalRaceRole()) p.FinalRole = store::FinalRole::None;
    }
}

void TSheetFinale::readPage() {
    FinalParameters& p = state_.final;
    // Marks the final phase as begun on every read, including reads made while the option is off.
    p.PhaseBegun = true;
    p.Option = CbFinalParam.checked();
    p.FinalRace = SpinEdFinalWF.value();
    p.Boats = SpinEdFinalBoote.value();
    p.FinalClass = SpinEdFinalPKl.value();
    p.FleetGroups = SpinEdFlottGrup.value();
    p.FleetClasses = {SpinEdFlott1PKl.value(), SpinEdFlott2PKl.value(), SpinEdFlott3PKl.value()};
    p.FleetOverall = SpinEdFlottenSKl.value();
    p.OverallFinal = SpinEdGesamtSKl.value();
    const int code = FinalParameters::multiplierCodeOf(float(SpinEdPktMulti.value()) / 10.0f);
    // A code of 0 from multiplierCodeOf is stored as 3.
    p.MultiplierCode = code == 0 ? 3 : code;
    p.NotSailed = ChBoxFinalFlotte.checked();
}

void TSheetFinale::storeParameters() {
    // Only a ticked page is read; un-ticked, just Option is cleared and the other parameters keep
    // their values.
    if (CbFinalParam.checked()) {
        readPage();
        state_.final.Option = true;
    } else {
        state_.final.Option = false;
    }
    state_.storeFinalParameters();
    // The qualifying class is passed on only when the link is set.
    if (state_.links().storeQualifyingClass) state_.links().storeQualifyingClass(state_.final.Qualifying);
}

bool TSheetFinale::checkFields() {
    struct Check {
        bool fails;
        const char* message;
        page::SpinEdit* field;
    };
    // The fleet checks depend on the group count: with 1 group, only race, final class and fleet
    // group 1 are required.
    const int groups = SpinEdFlottGrup.value();
    const Check checks[] = {
        {SpinEdFinalWF.value() == 0, "Bitte wählen Sie die Wettfahrt für das Finale!", &SpinEdFinalWF},
        {SpinEdFinalPKl.value() == 0, "Für das Finale muß eine Primärklassen-Nr. angegeben werden!",
         &SpinEdFinalPKl},
        {SpinEdFlott1PKl.value() == 0,
         "Für das Flottenfinale muß eine Primärklassen-Nr. angegeben werden!\rAuch wenn das Flottenfinale "
         "nicht "
         "gesegelt wird, ist die Angabe der Primärklasse erforderlich.",
         &SpinEdFlott1PKl},
        {groups > 1 && SpinEdFlott2PKl.value() == 0,
         "Da das Flottenfinale in Gruppen gesegelt werden soll, muß eine Primärklassen-Nr. für die Gruppe 2 "
         "angegeben werden!\rAuch wenn das Flottenfinale nicht gesegelt wird, ist die Angabe der "
         "Primärklasse "
         "erforderlich.",
         &SpinEdFlott2PKl},
        {groups > 2 && SpinEdFlott3PKl.value() == 0,
         "Das Flottenfinale soll in drei Gruppen gesegelt werden. Es muß eine Primärklassen-Nr. für die "
         "Gruppe 3 "
         "angegeben werden!\rAuch wenn das Flottenfinale nicht gesegelt wird, ist die Angabe der "
         "Primärklasse "
         "erforderlich.",
         &SpinEdFlott3PKl},
        {groups > 1 && SpinEdFlottenSKl.value() == 0,
         "Das Flottenfinale soll in Gruppen gesegelt werden. Es muß eine Sekundärklassen-Nr. zur Ermittlung "
         "des "
         "Gruppengesamtergebnisses angegeben werden!\rAuch wenn das Flottenfinale nicht gesegelt wird, ist "
         "die "
         "Angabe der Primärklasse erforderlich.",
         &SpinEdFlottenSKl},
    };
    bool ok = true;
    // Every check runs, not just the first failure: each failing check shows its message and takes
    // the focus, so the last failing field ends up focused.
    for (const Check& c : checks) {
        if (!c.fails) continue;
        messages_.error(c.message);
        c.field->setFocus();
        ok = false;
    }
    return ok;
}

// Returns the marks of the first Klassen row with that number, or an empty text when there is
// none.
std::string TSheetFinale::classMarksOf(int classNo) const {
    TableRows klassen(state_.data().table(store::TableId::Klassen));
    for (RecordId id : klassen.ids())
        if (klassen.integer(id, "KlNr") == classNo) return klassen.text(id, "Gewert_Wf");
    return {};
}

void TSheetFinale::BtnFinalUebernehmenClick() {
    if (!checkFields()) return;
    store::OperationMark operation(state_.data(), "Finale planen");
    // The marks are computed only when the plan is first taken over; later takes reuse
    // finalMarks_.
    if (CbFinalParam.checked() && !state_.final.Option) {
        state_.final.Option = true;
        const int quali = state_.final.Qualifying;
        const bool exists = store::ClassParams::isClassNumber(quali) && state_.params().at(quali).Defined;
        scoring::RaceMarks marks(exists ? classMarksOf(quali) : std::string());
        if (exists) {
            // With a defined qualifying class, its marks are taken and the races already scored
            // are fixed.
            marks.fixScoredRaces();
        } else {
            // Without one, races before the final race are fixed and the rest are not scored; for
            // final race 7, races 1 to 6 are fixed and 7 onward are not scored.
            for (int w = 1; w <= scoring::RaceCount; ++w)
                marks.set(w, w < SpinEdFinalWF.value() ? scoring::RaceMark::Fixed
                                                       : scoring::RaceMark::NotScored);
        }
        finalMarks_ = marks.text();
    }
    storeParameters();
    BtnFinalUebernehmen.setEnabled(false);
    assignBoats();
    lockFields();
}

namespace {

// The three entry fields a dealing overwrites; replaced_ stores them in this same order.
const char* const kDealtFields[3] = {"PKl", "SK1", "SK2"};

// The boats the final is planned for: the entries of the qualifying class, by overall rank. Boats of
// other classes keep their classes (without a qualifying class every entry is dealt).
std::vector<RecordId> qualifiedBoats(store::DataModule& dm, int qualifying) {
    std::vector<RecordId> boats = entriesByOverallRank(dm);
    // Without a valid qualifying class number, every ranked entry is dealt.
    if (!store::ClassParams::isClassNumber(qualifying)) return boats;
    TableRows segler(dm.table(store::TableId::Segler));
    std::erase_if(boats, [&](RecordId id) {
        return store::EntryClasses::classOfField(segler.text(id, "PKl")) != qualifying;
    });
    return boats;
}

} // namespace

void TSheetFinale::assignBoats() {
    const FinalParameters& p = state_.final;
    const std::vector<RecordId> ranked = qualifiedBoats(state_.data(), p.Qualifying);
    replaced_ = Replaced{};
    // kept tells restoreDealtClasses that the contents of replaced_ describe this dealing.
    replaced_.kept = true;
    {
        store::BulkUpdate bulk(state_.data());
        TableRows segler(state_.data().table(store::TableId::Segler));
        int k = 0;
        for (std::size_t i = 0; i < ranked.size(); ++i) {
            store::Record r = segler.record(ranked[i]);
            // Keyed by the entry's SSNr text, which restoreDealtClasses looks up again with
            // findPrimary.
            auto& before = replaced_.entries[segler.text(ranked[i], "SSNr")];
            for (std::size_t f = 0; f < 3; ++f)
                before[f] = segler.text(ranked[i], kDealtFields[f]);
            // The best p.Boats entries by rank go into the final class; with fleet groups, their
            // SK2 is cleared.
            if (int(i) < p.Boats) {
                segler.set(r, "PKl", store::EntryClasses::fieldOf(p.FinalClass));
                if (p.FleetGroups > 1) segler.set(r, "SK2", std::string());
            } else if (p.FleetGroups <= 1) {
                segler.set(r, "PKl", store::EntryClasses::fieldOf(p.FleetClasses[0]));
            } else {
                // The rest are dealt back and forth across the groups. With 3 groups, k = 0..5
                // gives r2 = 0..5 and groups 1, 2, 3, 3, 2, 1, and then the pattern repeats; with
                // 2 groups it is 1, 2, 2, 1.
                const int r2 = k % (2 * p.FleetGroups);
                const int g = r2 < p.FleetGroups ? r2 + 1 : 2 * p.FleetGroups - r2;
                ++k;
                segler.set(r, "PKl", store::EntryClasses::fieldOf(p.fleetClass(g)));
                segler.set(r, "SK2", store::EntryClasses::fieldOf(p.FleetOverall));
            }
            // Every dealt boat, finalists included, gets the overall final class in SK1.
            segler.set(r, "SK1", store::EntryClasses::fieldOf(p.OverallFinal));
            segler.update(ranked[i], r);
        }
        state_.final.Sk2Used = p.FleetGroups > 1;
        // The rebuild runs before the class loop so that the Final flags and roles it checks are
        // current.
        state_.rebuildClassParams();
        TableRows klassen(state_.data().table(store::TableId::Klassen));
        // The qualifying class's discards are copied to each final-race class; without a
        // qualifying class the count is 0.
        const int discards =
            store::ClassParams::isClassNumber(p.Qualifying) ? state_.params().at(p.Qualifying).Discards : 0;
        for (RecordId id : klassen.ids()) {
            const int n = klassen.integer(id, "KlNr");
            if (!store::ClassParams::isClassNumber(n)) continue;
            const store::ClassParam& c = state_.params().at(n);
            if (!c.Final || !c.isFinalRaceRole()) continue;
            // The previous marks and discards of each changed class are saved for
            // restoreDealtClasses.
            replaced_.classes[n] = {klassen.text(id, "Gewert_Wf"), klassen.integer(id, "Anz_Strei")};
            store::Record r = klassen.record(id);
            klassen.set(r, "Gewert_Wf", finalMarks_);
            klassen.set(r, "Anz_Strei", discards);
            klassen.update(id, r);
        }
        bulk.commit();
    }
    // Counting and the second rebuild run after the bulk block has ended, on the committed rows.
    store::recountEntries(state_.data(), &state_.params());
    state_.rebuildClassParams();
    state_.markChanged();
    tvFinale.contentsChanged();
}

// Un-planning gives the dealt boats the classes they had and the final classes their marks. When the
// dealing was done before the regatta was last opened, what it replaced is no longer known: the boats
// in the final and fleet classes go back to the qualifying class and lose the secondary classes the
// plan gave them. Boats of other classes are not touched.
void TSheetFinale::restoreDealtClasses(const FinalParameters& planned) {
    TableRows segler(state_.data().table(store::TableId::Segler));
    store::Table& table = state_.data().table(store::TableId::Segler);
    // Exact restore: entries whose key is no longer found are skipped. Clearing replaced_
    // afterwards means a later undo takes the fallback path.
    if (replaced_.kept) {
        for (const auto& [key, before] : replaced_.entries) {
            const auto id = table.findPrimary({key});
            if (!id) continue;
            store::Record r = segler.record(*id);
            for (std::size_t f = 0; f < 3; ++f)
                segler.set(r, kDealtFields[f], before[f]);
            segler.update(*id, r);
        }
        TableRows klassen(state_.data().table(store::TableId::Klassen));
        for (RecordId id : klassen.ids()) {
            const auto it = replaced_.classes.find(klassen.integer(id, "KlNr"));
            if (it == replaced_.classes.end()) continue;
            store::Record r = klassen.record(id);
            klassen.set(r, "Gewert_Wf", it->second.first);
            klassen.set(r, "Anz_Strei", it->second.second);
            klassen.update(id, r);
        }
        replaced_ = Replaced{};
        return;
    }
    // Fallback: the classes boats were dealt into are the final class plus fleet classes
    // 1..FleetGroups.
    std::vector<int> dealtInto{planned.FinalClass};
    for (int g = 1; g <= planned.FleetGroups; ++g)
        dealtInto.push_back(planned.fleetClass(g));
    for (RecordId id : segler.ids()) {
        const int primary = store::EntryClasses::classOfField(segler.text(id, "PKl"));
        // Boats without a primary class, or in any other class, are left alone.
        if (primary == 0 || std::find(dealtInto.begin(), dealtInto.end(), primary) == dealtInto.end())
            continue;
        store::Record r = segler.record(id);
        if (store::ClassParams::isClassNumber(planned.Qualifying))
            segler.set(r, "PKl", store::EntryClasses::fieldOf(planned.Qualifying));
        // A secondary field is cleared only when it still holds the class the plan set. For
        // example, if OverallFinal is 5 and a boat's SK1 reads class 5, it is emptied; class 4
        // stays.
        const auto clearIf = [&](const char* field, int classNo) {
            if (classNo != 0 && store::EntryClasses::classOfField(segler.text(id, field)) == classNo)
                segler.set(r, field, std::string());
        };
        clearIf("SK1", planned.OverallFinal);
        // SK2 is touched only when the plan used fleet groups.
        if (planned.Sk2Used) clearIf("SK2", planned.FleetOverall);
        segler.update(id, r);
    }
}

void TSheetFinale::undoAssignment(const FinalParameters& planned) {
    {
        // The restore runs as one bulk update.
        store::BulkUpdate bulk(state_.data());
        restoreDealtClasses(planned);
        bulk.commit();
    }
    // Resets the plan flags, including the scored mark, so a new plan starts unscored.
    state_.final.Sk2Used = false;
    state_.final.Option = false;
    state_.final.FinalRaceScored = false;
    CbFinalParam.setChecked(false);
    lockFields();
    ChBoxFinalFlotte.setEnabled(false);
    // Recounting and rebuilding run after the bulk update, as in assignBoats.
    store::recountEntries(state_.data(), &state_.params());
    state_.rebuildClassParams();
    state_.markChanged();
    tvFinale.contentsChanged();
}

void TSheetFinale::ChBoxFinalFlotteClick() {
    if (ChBoxFinalFlotte.checked())
        messages_.information(
            "Das Flottenfinale wurde nicht durchgeführt, obwohl das Finale der punktbesten Boote gültig "
            "gewertet "
            "wurde!\r\rIn der Funktion \"Wertung\" führen Sie bitte eine Wertung der Finalwettfahrt der "
            "Flottenklasse durch,\rdamit jedem Boot der Flotte die vorgesehenen 20 Punkte zugeordnet "
            "werden!\rErgebnisse müssen hierfür nicht eingegeben werden.");
    else
        messages_.information(
            "Das Flottenfinale wurde gesegelt und soll gewertet werden!\r\rFür die Flottenklasse "
            "die Ergebnisse der Finalwettfahrt eingeben und den Wertungslauf durchführen!");
    // Stored at once: storeParameters rereads the whole page while the option is ticked.
    state_.final.NotSailed = ChBoxFinalFlotte.checked();
    storeParameters();
}

void TSheetFinale::BtnFinalHilfeClick() {
    // Does nothing when no help handler is set.
    if (OnHelp) OnHelp(name());
}

void TSheetFinale::finalRaceScored() {
    // Here the scored state is not checked, unlike pageEntered; only the tick decides whether the
    // box is enabled.
    ChBoxFinalFlotte.setEnabled(CbFinalParam.checked());
}

} // namespace kw::groups
