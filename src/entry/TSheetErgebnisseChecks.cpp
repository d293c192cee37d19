// The checks of the result fields: each runs when its field is left after a change (and again before
// a store for a field still marked as changed); an accepted value is written into the entry being
// edited, a refused one is shown with its message and the field gets the focus back.

#include "entry/ResultTimes.h"
#include "entry/TSheetErgebnisse.h"
#include "platform/MessageBox.h"
#include "scoring/PenaltyCodes.h"
#include "store/ClassParams.h"
#include "store/DataModule.h"
#include "store/TableRows.h"
#include "util/DecimalText.h"
#include "util/InputChecks.h"
#include "util/Padding.h"
#include "util/TextCase.h"

#include <cmath>
#include <cstdlib>

namespace kw::entry {

using platform::Answer;
using platform::Buttons;
using platform::MsgKind;
using scoring::PenaltyCode;
using scoring::PenaltyCodes;

namespace {
// Builds the first line of each refusal that names the code already stored for the race; the
// trailing "\r" ends that line, so callers append their own reason after it.
std::string alreadyGiven(const std::string& code) {
    return "Für diese Wettfahrt wurde bereits  \"" + code + "\"  als Ergebnis eingegeben!" + "\r";
}
// Returns the group flags of a code, or nullptr when the text names no code (an empty code
// included), which is why every caller tests the pointer before reading notFinished, notStarted or
// noStoppedTime.
const scoring::PenaltyCodeInfo* groupsOf(const std::string& code) {
    const PenaltyCode c = PenaltyCodes::fromText(code);
    return c == PenaltyCode::None ? nullptr : &PenaltyCodes::info(c);
}
} // namespace

// ---------------------------------------------------------------- editing and storing

bool TSheetErgebnisse::beginEdit() {
    // An entry already in edit is kept as it is, so later keystrokes neither restart the edit nor
    // overwrite placeAtEdit_.
    store::View& s = seg();
    if (s.isEditing()) return true;
    // No edit can begin while the form is disabled or there is no open, non-empty shown list;
    // callers then drop the change.
    if (!formEnabled_ || !s.isOpen() || s.isEmpty()) return false;
    // Remembers the place as stored before any change; checkPlace hands it to placeRemoved when
    // the field is emptied, because by then the field no longer shows it.
    placeAtEdit_ = s.asText("GesegRg");
    return s.edit();
}

// Nothing to store (list closed or not in edit) counts as success, so the exit handlers can chain
// this after a check. A refused post returns false without refreshing the form or the grid.
bool TSheetErgebnisse::storeCurrent() {
    store::View& s = seg();
    if (!s.isOpen() || !s.isEditing()) return true;
    if (!s.post()) return false;
    showCurrent();
    gridChanged();
    return true;
}

// Drops the pending changes; showCurrent then puts the stored values back into the fields.
void TSheetErgebnisse::NavErgAbbrechenClick() {
    if (seg().isEditing()) seg().cancel();
    showCurrent();
}

// The first change in any result field opens the edit, which also records the stored place for a
// later removal.
void TSheetErgebnisse::ResultFieldChange(page::Control&) {
    beginEdit();
}

// The edit of the entry is cancelled and the field shows the stored value again.
void TSheetErgebnisse::refuse(page::Edit& edit) {
    if (seg().isEditing()) seg().cancel();
    showCurrent();
    edit.setFocus();
}

// An unchanged field counts as accepted. The modified flag is cleared before the check in both
// branches, so a value is checked only once: neither the next exit nor runPendingResultFieldChecks
// checks it again. When no edit can begin, the typed change is given up and false returned.
bool TSheetErgebnisse::fieldAccepted(page::Edit& edit, bool (TSheetErgebnisse::*check)()) {
    if (!edit.modified()) return true;
    if (!beginEdit()) {
        edit.setModified(false);
        return false;
    }
    edit.setModified(false);
    return (this->*check)();
}

// Checks only the fields still marked as changed, code first, because checkPoints reads the code
// that checkCode has just written into the entry. The first refusal stops the loop, and the later
// fields keep their mark for the next pass.
bool TSheetErgebnisse::runPendingResultFieldChecks() {
    struct Pending {
        page::Edit& edit;
        bool (TSheetErgebnisse::*check)();
    };
    for (const Pending& p :
         {Pending{EdDNF, &TSheetErgebnisse::checkCode}, Pending{EdWiedGutPk, &TSheetErgebnisse::checkPoints},
          Pending{EdRang, &TSheetErgebnisse::checkPlace},
          Pending{EdStartZt, &TSheetErgebnisse::checkStartTime},
          Pending{EdZielZeit, &TSheetErgebnisse::checkStoppedTime}}) {
        if (!p.edit.modified()) continue;
        p.edit.setModified(false);
        if (!(this->*p.check)()) return false;
    }
    return true;
}

// After an accepted field the entry is stored; the next keystroke belongs to the search field when
// the page records boats by number, else to the field after it.
void TSheetErgebnisse::EdRangExit() {
    // Leaving the field without a change does nothing. The focus moves only when both the check
    // and the store succeed; after a refusal it stays where refuse put it.
    if (!EdRang.modified()) return;
    if (fieldAccepted(EdRang, &TSheetErgebnisse::checkPlace) && storeCurrent()) EdSuchSNr.setFocus();
}

void TSheetErgebnisse::EdZielZeitExit() {
    if (!EdZielZeit.modified()) return;
    if (fieldAccepted(EdZielZeit, &TSheetErgebnisse::checkStoppedTime) && storeCurrent())
        EdSuchSNr.setFocus();
}

// An accepted start time leads on to the stopped time of the same boat rather than to the search.
void TSheetErgebnisse::EdStartZtExit() {
    if (!EdStartZt.modified()) return;
    if (fieldAccepted(EdStartZt, &TSheetErgebnisse::checkStartTime) && storeCurrent()) EdZielZeit.setFocus();
}

// A code with points wants its points next, a ZFP its count; any other code ends the boat.
void TSheetErgebnisse::EdDNFExit() {
    if (!EdDNF.modified()) return;
    if (!fieldAccepted(EdDNF, &TSheetErgebnisse::checkCode) || !storeCurrent()) return;
    if (EdWiedGutPk.enabled())
        EdWiedGutPk.setFocus();
    else if (SpinEdAnzZFP.visible())
        SpinEdAnzZFP.setFocus();
    else
        EdSuchSNr.setFocus();
}

void TSheetErgebnisse::EdWiedGutPkExit() {
    if (!EdWiedGutPk.modified()) return;
    if (fieldAccepted(EdWiedGutPk, &TSheetErgebnisse::checkPoints) && storeCurrent()) EdSuchSNr.setFocus();
}

void TSheetErgebnisse::SpinEdAnzZFPChange() {
    // Without an entry to edit the spin change is ignored. Otherwise the count goes straight into
    // the entry with no check of its own.
    if (!beginEdit()) return;
    seg().setInt("AnzZFP", SpinEdAnzZFP.value());
    SpinEdAnzZFP.setModified(false);
    EdDNF.setModified(true); // the code rules run again on the store
    storeCurrent();
}

// ---------------------------------------------------------------- place

bool TSheetErgebnisse::checkPlace() {
    // An empty field means the place was removed; that case is judged against the place stored
    // before the edit.
    store::View& s = seg();
    const std::string text = util::trimBlanks(EdRang.text());
    if (text.empty()) return placeRemoved(placeAtEdit_);
    // After trimming, only digits are allowed: "-3" or "2a" is refused and the whole edit of the
    // entry is cancelled.
    if (text.find_first_not_of("0123456789") != std::string::npos) {
        messages_.error("\"" + EdRang.text() + "\"  ist kein gültiger Rang!" + "\r" +
                        "Bitte den gesegelten Rang in Ziffern eingeben!");
        refuse(EdRang);
        return false;
    }
    const std::string code = s.asText("DNF");
    // Codes of the not-finished group carry no place, so a place cannot be given while such a code
    // is stored.
    if (const auto* g = groupsOf(code); g && g->notFinished) {
        messages_.error(alreadyGiven(code) +
                        "Ein Rang kann nicht eingegeben werden, da kein Zieldurchgang vorliegt!");
        refuse(EdRang);
        return false;
    }
    // The text is all digits here, so "007" gives 7, and both the entry and the field get the
    // normalized "7".
    const int place = std::atoi(text.c_str());
    if (!askAboutPlace(place)) {
        refuse(EdRang);
        return false;
    }
    s.setText("GesegRg", std::to_string(place));
    EdRang.setText(std::to_string(place));
    return true;
}

// Higher than the class's entries, or held by another boat of the class: a tie, an insertion, or no.
bool TSheetErgebnisse::askAboutPlace(int place) {
    // Three questions in turn. For example, in a class with 10 entries, typing 12 first asks
    // whether to go above the entry count. Typing 3 while another boat holds 3 then asks for a tie
    // (both keep 3); if that is declined, it asks for an insertion. If that is declined too, false
    // makes checkPlace refuse.
    const int n = currentClassNumber();
    const std::string key = seg().asText("SSNr");
    const int entryCount = params_.at(n).EntryCount;
    if (place > entryCount &&
        messages_.show(
            MsgKind::Warning,
            "Der eingegebene Rangplatz ist grösser als die Zahl der Segler in dieser Klasse!\rMöchten Sie "
            "diesen Rang trotzdem eingeben?",
            Buttons::YesNo) != Answer::Yes)
        return false;
    if (!shifts_.placeHeldByOther(n, key, place)) return true;
    if (messages_.confirm(
            "Der eingegebene Rangplatz existiert in dieser Klasse schon! \rSoll dies als Totes Rennen "
            "gewertet werden? ") == Answer::Yes)
        return true;
    if (messages_.confirm(
            "Der eingegebene Rangplatz existiert in dieser Klasse schon! \rSoll dieser Rangplatz "
            "eingefügt werden? \r(Die nachfolgenden Ränge werden dann um jeweils einen Platz erhöht)") !=
        Answer::Yes)
        return false;
    // The insertion moves the other boats' places up by one (3 to 4 and so on) under its error
    // number; on failure the grid is refreshed.
    return guarded(
        kPlaceInsertError, [&] { shifts_.insertPlace(n, key, place, entryCount); },
        [this] { gridChanged(); });
}

// The place is emptied in the entry first. An old text that gives no positive number leaves no gap
// to close.
bool TSheetErgebnisse::placeRemoved(const std::string& oldText) {
    store::View& s = seg();
    s.setText("GesegRg", "");
    const int old = std::atoi(oldText.c_str());
    if (old <= 0) return true;
    const int n = currentClassNumber();
    const std::string key = s.asText("SSNr");
    // Another boat still holding the old place means it was a tie, so removing one of them leaves
    // no gap.
    if (shifts_.placeHeldByOther(n, key, old)) return true;
    // Answering No keeps the gap and still accepts the removal. Only a failed closing refuses. For
    // example, removing place 4 of 6 and answering Yes turns places 5 and 6 into 4 and 5.
    if (messages_.show(
            MsgKind::Warning,
            "Sie haben den Rang gelöscht!\rSoll die dadurch entstandene Lücke geschlossen werden? \r(Die "
            "höheren Ränge werden dann um jeweils einen Platz verkleinert)",
            Buttons::YesNo) == Answer::Yes &&
        !closeGap(n, key, old)) {
        refuse(EdRang);
        return false;
    }
    return true;
}

bool TSheetErgebnisse::closeGap(int classNo, const std::string& key, int oldPlace) {
    return guarded(
        kGapCloseError,
        [&] {
            shifts_.closeGap(classNo, key, oldPlace);
            // In finishing-order mode, for a class ranked by place, the count of given places
            // drops by one to match the place just freed; a count of 0 is left unchanged.
            if (finish_.active() && params_.at(classNo).ranksByPlace() &&
                params_.at(classNo).LastPlaceGiven > 0)
                params_.setLastPlaceGiven(classNo, params_.at(classNo).LastPlaceGiven - 1);
        },
        [this] { gridChanged(); });
}

// ---------------------------------------------------------------- times

void TSheetErgebnisse::writeElapsed(const std::string& start, const std::string& stopped,
                                    bool reportNegative) {
    // The elapsed time comes from the two texts via ResultTimes and goes both into the entry and
    // into the read-only field. A negative result is reported unless the caller turns that off.
    const ResultTimes::Elapsed e = ResultTimes::elapsed(start, stopped);
    seg().setText("GesegZt", e.text);
    EdGesegZt.setText(e.text);
    if (e.negative && reportNegative) messages_.error(ResultTimes::negativeElapsedMessage());
}

// A refused time empties its field (and the elapsed time); the entry stays in edit.
static void emptyTime(store::View& s, page::Edit& edit, const char* field) {
    // The elapsed time is cleared as well, since it would no longer match the times left in the
    // entry.
    s.setText(field, "");
    s.setText("GesegZt", "");
    edit.setText("");
    edit.setFocus();
}

// A time check reads and may repair the class's start times: a failure of the store cancels the
// entry's edit.
bool TSheetErgebnisse::checkStartTime() {
    return timeChecked(EdStartZt, &TSheetErgebnisse::takeStartTime);
}

bool TSheetErgebnisse::checkStoppedTime() {
    return timeChecked(EdZielZeit, &TSheetErgebnisse::takeStoppedTime);
}

// The take runs as a guarded step because startReference may write the class table. The take's own
// verdict is returned only when the step ran without an unexpected failure. After such a failure
// the writes are already undone and the grid refreshed, and the form shows the stored values
// again.
bool TSheetErgebnisse::timeChecked(page::Edit& edit, bool (TSheetErgebnisse::*take)()) {
    bool accepted = false;
    if (guarded(
            kTimeCheckError, [&] { accepted = (this->*take)(); }, [this] { gridChanged(); }))
        return accepted;
    showCurrent();
    edit.setFocus();
    return false;
}

bool TSheetErgebnisse::takeStartTime() {
    store::View& s = seg();
    const std::string text = EdStartZt.text();
    // An empty time removes the start time from the entry, and the elapsed time is rewritten from
    // two empty times.
    if (ResultTimes::isEmpty(text)) {
        s.setText("StartZt", "");
        writeElapsed("", "");
        return true;
    }
    const std::string code = s.asText("DNF");
    // Codes of the not-started group exclude a start time.
    if (const auto* g = groupsOf(code); g && g->notStarted) {
        messages_.error(alreadyGiven(code) +
                        "Eine Startzeit kann nicht eingegeben werden, da dies Boot nicht gestartet ist!");
        emptyTime(s, EdStartZt, "StartZt");
        return false;
    }
    // A start time is always checked with the second argument true, which takeStoppedTime passes
    // only for clock-time or individual-start classes. Each of the three fault kinds has its own
    // message.
    const ResultTimes::Fault fault = ResultTimes::check(text, true);
    if (fault != ResultTimes::Fault::None) {
        messages_.warning(fault == ResultTimes::Fault::Form ? ResultTimes::formMessage(text)
                          : fault == ResultTimes::Fault::ClockHours
                              ? ResultTimes::startClockMessage(text)
                              : ResultTimes::minutesSecondsMessage(text));
        emptyTime(s, EdStartZt, "StartZt");
        return false;
    }
    s.setText("StartZt", text);
    // The new elapsed time uses the stopped time already stored in the entry.
    writeElapsed(text, s.asText("GestopZt"));
    return true;
}

// With individual starts the reference is the boat's own start time, or empty. Otherwise it is the
// race's slot of the class start time from the Klassen rows with this class number. If several
// rows match, the last one wins, and kZeroTime stays when none matches.
std::string TSheetErgebnisse::startReference() {
    store::View& s = seg();
    const int n = currentClassNumber();
    if (params_.at(n).hasIndividualStart())
        return ResultTimes::isEmpty(s.asText("StartZt")) ? "" : s.asText("StartZt");
    store::TableRows klassen(dm_.table(store::TableId::Klassen));
    std::string slot = ResultTimes::kZeroTime;
    for (store::RecordId id : klassen.ids()) {
        if (klassen.integer(id, "KlNr") != n) continue;
        std::string startZeit = klassen.text(id, "StartZeit");
        // A StartZeit that is too short to hold every race's slot is replaced by the zero start
        // time and written back. That write is why the time checks run guarded.
        if (startZeit.size() < ResultTimes::kStartZeitLength) {
            startZeit = ResultTimes::zeroStartZeit();
            store::Record r = klassen.record(id);
            klassen.set(r, "StartZeit", startZeit);
            klassen.update(id, r);
        }
        slot = ResultTimes::slot(startZeit, race_);
    }
    // For a clock-time class without a start time for this race, the hint is shown only while
    // clockWarningShown_ is still unset.
    if (params_.at(n).ResultKind == store::ResultKind::ClockTime && slot == ResultTimes::kZeroTime &&
        !clockWarningShown_) {
        clockWarningShown_ = true;
        messages_.warning("Für die Klasse " + std::to_string(n) +
                          " wurde als Ergebnisart \"Uhrzeit\" definiert!" + "\r" +
                          "Bitte geben Sie die Startzeit für diese Klasse und Wettfahrt ein." + "\r" +
                          "(Menü \"Bearbeiten / Startzeit eingeben\")");
    }
    return slot;
}

// Looks for another boat (a different SSNr) of the same PKl in the shown list with exactly the
// same stopped-time text; the texts are compared as stored.
bool TSheetErgebnisse::stoppedTimeTie(const std::string& stopped) {
    const store::View& s = seg();
    const std::string key = s.asText("SSNr"), pkl = s.asText("PKl");
    const int fKey = s.field("SSNr"), fPkl = s.field("PKl"), fStop = s.field("GestopZt");
    for (int row = 0; row < s.recordCount(); ++row) {
        const store::Record& r = s.recordAt(row);
        if (store::valueText(r[std::size_t(fKey)]) != key && store::valueText(r[std::size_t(fPkl)]) == pkl &&
            store::valueText(r[std::size_t(fStop)]) == stopped)
            return true;
    }
    return false;
}

bool TSheetErgebnisse::takeStoppedTime() {
    store::View& s = seg();
    const std::string text = EdZielZeit.text();
    if (ResultTimes::isEmpty(text)) {
        s.setText("GestopZt", "");
        writeElapsed("", "");
        return true;
    }
    const std::string code = s.asText("DNF");
    if (const auto* g = groupsOf(code); g && g->noStoppedTime) {
        messages_.error(alreadyGiven(code) +
                        "Eine Gestoppte Zeit kann nicht eingegeben werden, da kein Zieldurchgang vorliegt!");
        emptyTime(s, EdZielZeit, "GestopZt");
        return false;
    }
    const store::ClassParam& p = params_.at(currentClassNumber());
    // The stopped time is checked as a clock time only for clock-time classes or individual
    // starts.
    const ResultTimes::Fault fault =
        ResultTimes::check(text, p.ResultKind == store::ResultKind::ClockTime || p.hasIndividualStart());
    if (fault != ResultTimes::Fault::None) {
        messages_.warning(fault == ResultTimes::Fault::Form ? ResultTimes::formMessage(text)
                          : fault == ResultTimes::Fault::ClockHours
                              ? ResultTimes::stoppedClockMessage(text)
                              : ResultTimes::minutesSecondsMessage(text));
        emptyTime(s, EdZielZeit, "GestopZt");
        return false;
    }
    // The elapsed time is written before the tie question; declining the tie empties it again
    // through emptyTime.
    writeElapsed(startReference(), text);
    // Ties of stopped times are asked about only for classes timed from a class start.
    if (p.isClassStartTimed() && stoppedTimeTie(text) &&
        messages_.show(
            MsgKind::Warning,
            "Die eingegebene Zeit existiert in dieser Klasse schon! \rSoll dies als Totes Rennen gewertet "
            "werden? ",
            Buttons::YesNo) != Answer::Yes) {
        emptyTime(s, EdZielZeit, "GestopZt");
        return false;
    }
    // The stopped time reaches the entry only after every check has passed.
    s.setText("GestopZt", text);
    return true;
}

// ---------------------------------------------------------------- code and points

bool TSheetErgebnisse::checkCode() {
    store::View& s = seg();
    // The code is trimmed and upper-cased and written back, so "dnf " shows as "DNF".
    const std::string code = util::upperCase(util::trimBlanks(EdDNF.text()));
    EdDNF.setText(code);
    if (code.empty()) {
        s.setText("DNF", "");
        s.setText("WiedGutPk", "");
        EdWiedGutPk.setText("");
        showPointsField("");
        return true;
    }
    const PenaltyCode c = PenaltyCodes::fromText(code);
    // An unknown code empties the code and the points in the entry and in the fields, but leaves
    // the entry in edit.
    if (c == PenaltyCode::None) {
        messages_.error(
            "Der eingegebene Wert \"" + code + "\" ist ungültig! \r\rGültige Werte sind:\r" +
            "BFD, DGM, DPI, DNA, DNC, DNE, DNF, DNS, DSQ, OCS, RET, RDG, SCP, SRS, ZFP oder Leereingabe." +
            "\r\r" + "Mit Doppelklick auf das Feld \"DNF..\" erhalten Sie eine Auswahlliste.");
        s.setText("DNF", "");
        s.setText("WiedGutPk", "");
        EdDNF.setText("");
        EdWiedGutPk.setText("");
        showPointsField("");
        EdDNF.setFocus();
        return false;
    }
    // Declining the question cancels the whole edit of the entry and sends the focus back to the
    // search.
    if (!codeForFinisherConfirmed(code)) {
        if (s.isEditing()) s.cancel();
        showCurrent();
        EdSuchSNr.setFocus();
        return false;
    }
    s.setText("DNF", code);
    const auto& groups = PenaltyCodes::info(c);
    if (!groups.withPointsField) {
        s.setText("WiedGutPk", "");
        EdWiedGutPk.setText("");
    }
    // ZFP needs a count of at least one: a stored 0 becomes 1, and the spin control shows the
    // count.
    if (c == PenaltyCode::ZFP && s.asInt("AnzZFP") == 0) s.setInt("AnzZFP", 1);
    SpinEdAnzZFP.setValue(s.asInt("AnzZFP"));
    showPointsField(code);
    const bool ownStart = params_.at(currentClassNumber()).hasIndividualStart();
    // For class starts, a code without a stopped time clears the stopped time, the elapsed time
    // and the place. The freed place is closed without a further question, because in
    // finishing-order mode the confirmation has already announced it.
    if (!ownStart && groups.noStoppedTime) {
        s.setText("GestopZt", "");
        writeElapsed("", "");
        EdZielZeit.setText("");
        const int old = std::atoi(s.asText("GesegRg").c_str());
        if (old > 0) {
            s.setText("GesegRg", "");
            EdRang.setText("");
            if (!closeGap(currentClassNumber(), s.asText("SSNr"), old)) {
                // If closing the gap fails, the form shows the stored entry again and the code
                // field keeps the focus.
                showCurrent();
                EdDNF.setFocus();
                return false;
            }
        }
    }
    // With individual starts, a not-started code clears the boat's own start time instead.
    if (ownStart && groups.notStarted) {
        s.setText("StartZt", "");
        writeElapsed("", "");
        EdStartZt.setText("");
    }
    return true;
}

// In finishing-order mode the current boat is the last one recorded, not a boat the operator chose:
// a code typed for a boat that holds a place is only taken once the operator has confirmed it.
bool TSheetErgebnisse::codeForFinisherConfirmed(const std::string& code) {
    store::View& s = seg();
    // No question is asked outside finishing-order mode, for a code that is already stored, or for
    // a boat without a positive place.
    if (!finish_.active() || code == s.asText("DNF")) return true;
    const std::string place = util::trimBlanks(s.asText("GesegRg"));
    if (place.empty() || std::atoi(place.c_str()) <= 0) return true;
    const auto* groups = groupsOf(code);
    // The same condition under which checkCode clears the place and closes the gap, so the message
    // can announce it.
    const bool placeLost =
        groups && groups->noStoppedTime && !params_.at(currentClassNumber()).hasIndividualStart();
    std::string text = "Das Boot mit der Segel-Nr. " + util::trimBlanks(s.asText("SNr")) + " hat den Rang " +
                       place + " im Zieleinlauf.\r" + "Soll es wirklich den Code \"" + code + "\" erhalten?";
    if (placeLost) text += "\r(Der Rang wird dann gelöscht, die höheren Ränge rücken um einen Platz vor.)";
    return messages_.show(MsgKind::Warning, text, Buttons::YesNo) == Answer::Yes;
}

bool TSheetErgebnisse::checkPoints() {
    store::View& s = seg();
    const std::string text = util::trimBlanks(EdWiedGutPk.text());
    // A refused value empties the points field and gives it the focus.
    auto emptyPoints = [&] {
        s.setText("WiedGutPk", "");
        EdWiedGutPk.setText("");
        EdWiedGutPk.setFocus();
        return false;
    };
    if (text.empty()) {
        s.setText("WiedGutPk", "");
        return true;
    }
    // A value that InputChecks does not accept as a redress decimal refuses the field.
    const std::optional<double> value =
        util::InputChecks(messages_).decimalValue(text, util::DecimalKind::Redress);
    if (!value) return emptyPoints();
    const PenaltyCode code = PenaltyCodes::fromText(s.asText("DNF"));
    const int n = currentClassNumber();
    // For codes with a points field the whole part may not exceed the entry count. With 12
    // entries, 12.5 is accepted (floor 12) and 13 is refused.
    if (PenaltyCodes::isWithPointsField(code) && std::floor(*value) > params_.at(n).EntryCount) {
        messages_.warning("Der eingegebene Wert übersteigt die Anzahl der Boote dieser Klasse.\rIn dieser "
                          "Klasse sind " +
                          std::to_string(params_.at(n).EntryCount) + " Boote gemeldet");
        return emptyPoints();
    }
    // With low-point scoring an RDG of 0 is refused.
    if (code == PenaltyCode::RDG && params_.at(n).isLowPoint() && *value == 0) {
        messages_.warning("Der Wert 0 ist kein gültiger Rangplatz");
        return emptyPoints();
    }
    // The value is stored and shown with one decimal place, so the field always matches the entry.
    const std::string shown = util::decimalText(*value, 1);
    s.setText("WiedGutPk", shown);
    EdWiedGutPk.setText(shown);
    return true;
}

// ---------------------------------------------------------------- pick list of codes

void TSheetErgebnisse::EdDNFDblClick() {
    // The pick list opens only when there is a current class, with its first line preselected.
    if (!currentClass()) return;
    const auto lines = PenaltyCodes::pickList();
    LBoxDNF.setItems({lines.begin(), lines.end()});
    LBoxDNF.setItemIndex(0);
    LBoxDNF.setVisible(true);
    LBoxDNF.setFocus();
}

void TSheetErgebnisse::LBoxDNFDblClick() {
    const std::string line = LBoxDNF.selectedItem();
    LBoxDNF.setVisible(false);
    // The code is taken from the first three characters of the chosen line; shorter lines, or no
    // entry to edit, are ignored.
    if (line.size() < 3 || !beginEdit()) return;
    EdDNF.setText(line.substr(0, 3));
    // The modified flag is cleared because checkCode runs directly here; otherwise the exit of the
    // field or the store would check the code a second time.
    EdDNF.setModified(false);
    if (checkCode() && storeCurrent()) EdDNF.setFocus();
}

} // namespace kw::entry
