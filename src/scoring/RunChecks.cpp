/*
 * Validates a loaded working model before a scoring run, and separately clears the values a run
 * recomputes. passes() runs the checks in a fixed sequence. Class size and final phase stop at
 * once with a plain error. The entry and course-data checks go through report(), which lets the
 * operator continue past each problem with OK or stop with Cancel. If any report was shown, a
 * summary error aborts the run even when every report was confirmed, so only a run without reports
 * reaches the discards question. resetForRun() clears points, race ranks, corrected times and
 * totals for the races scored in full.
 */
#include "scoring/RunChecks.h"

#include "platform/MessageBox.h"
#include "scoring/TimeCorrection.h"
#include "store/ClassCodes.h"
#include "util/DecimalText.h"

namespace kw::scoring {

using platform::Answer;
using platform::Buttons;
using platform::MsgKind;

namespace {

// Closing line of the result-data messages; the handicap message spells the same text out.
const char* const CannotScore = "Auswertung kann nicht durchgeführt werden!";

// An empty or unreadable text yields false and a value of 0, so callers test the returned flag,
// not the value.
bool readCourseValue(const std::string& text, float& value) {
    std::optional<float> read = util::parseDecimalFloat(text);
    value = read.value_or(0.0f);
    return read.has_value();
}

// The text ends right after the race number with the quote still open; each caller's text starts
// with the quote that closes it.
std::string raceIntro(int classNo, int w) {
    return "In der Klasse  \"" + std::to_string(classNo) + "\"  wurde für die Wettfahrt  \"" +
           std::to_string(w);
}

// First half of the hint shared by the course-data messages; each caller appends its own second
// half after a line break.
const char* const ProtocolHint =
    "Bitte legen Sie in der Funktion \"Wf-Protokoll\" für jede zu wertende Wettfahrt";

} // namespace

RunChecks::RunChecks(WorkingModel& model, const ScoringSettings& settings, const RaceMarks& marks,
                     platform::MessageBox& messages)
    : model_(model), settings_(settings), marks_(marks), messages_(messages) {}

// Clears anyReported_ so the summary error reflects only this call. MarkedRaces is stored before
// the entry checks because checkDiscards compares the discards with it, and it stays set even when
// a later check aborts.
bool RunChecks::passes() {
    anyReported_ = false;
    if (!checkClassSize()) return false;
    if (!checkFinalPhase()) return false;
    model_.MarkedRaces = marks_.markedCount();
    // A Cancel in any report returns false here at once, without the summary error.
    if (!checkEntries() || !checkCourseData()) return false;
    // Reached when every report was answered with OK: the operator has seen all problems, but the
    // run is still refused.
    if (anyReported_) {
        messages_.error(
            "Die gesegelten Ergebnisse für die zu wertenden Wettfahrten oder die Yardstickzahlen "
            "oder\randere erforderliche Daten wurden unvollständig eingegeben!\r\rBitte überprüfen "
            "Sie die Ergebnis-Eingabe.\rDie Auswertung wurde abgebrochen!");
        return false;
    }
    // Only a run with no reported problem is asked about the discards.
    return checkDiscards();
}

// Counts as a failure even when the operator picks OK; OK only means checking goes on to the next
// problem.
bool RunChecks::report(const std::string& text) {
    anyReported_ = true;
    return messages_.show(MsgKind::Error, text, Buttons::OkCancel) != Answer::Cancel;
}

// Ranks are stored in fields of three characters: a class of more boats cannot be scored at all
// (its ranks and points would be cut without a word).
bool RunChecks::checkClassSize() {
    // Example: a class of 999 boats passes, a class of 1000 is refused.
    if (model_.list().size() <= kMostBoats) return true;
    messages_.error(kTooManyBoats);
    return false;
}

bool RunChecks::checkFinalPhase() {
    // Passes a class with the final flag, and any class while the final phase has not begun; only
    // a class without the flag during the final phase is refused.
    if (settings_.Final || !settings_.GroupFinal.FinalPhase) return true;
    messages_.error("Die Klasse " + std::to_string(settings_.ClassNo) +
                    " hat kein \"MO-F\"-Kennzeichen und darf nicht gewertet werden, da die" + "\r" +
                    "Phase der Finalwettfahrten bereits begonnen hat!" + "\r" + "\r" +
                    "Der Wertungslauf einer Klasse ohne \"MO-F\"-Kennzeichen würde zu Fehlern im Ergebnis "
                    "führen!" +
                    "\r" + "Die Wertung wird abgebrochen.");
    return false;
}

bool RunChecks::checkEntries() {
    // Recounted on each call; when a check is cancelled the count holds only the entries checked
    // so far.
    model_.Participants = 0;
    for (const ScoreEntry* entry : model_.list()) {
        std::string prefix = "Segel-Nr. " + entry->Nat + " " + entry->SailNo;
        // Handicap comes before results for each entry, so a Cancel stops before later entries are
        // looked at.
        if (!checkHandicap(*entry, prefix) || !checkResults(*entry, prefix)) return false;
        if (isParticipant(*entry, marks_, false)) ++model_.Participants;
    }
    return true;
}

// Each scoring kind needs its own handicap value, and 0 counts as not entered. The branches
// exclude each other, so an entry gets at most one message here; time-on-distance is reported when
// either PLT or PLD is 0. Kinds not named here always pass.
bool RunChecks::checkHandicap(const ScoreEntry& entry, const std::string& prefix) {
    const char* missing = nullptr;
    const char* scoring = nullptr;
    const store::ScoringKind kind = settings_.ScoringKind;
    if ((kind == store::ScoringKind::Yardstick || kind == store::ScoringKind::YardstickCurrent) &&
        entry.Yardstick == 0) {
        missing = "Es wurde keine Yardstick-Zahl eingegeben, ";
        scoring = "obwohl Yardstick-Wertung vorgesehen ist!";
    } else if (kind == store::ScoringKind::OrcTimeOnTime && entry.TMF == 0) {
        missing = "Es wurde kein Zeit-Faktor (TMF) eingegeben, ";
        scoring = "obwohl ORC-Club-Wertung nach dem Zeit/Zeit-System vorgesehen ist!";
    } else if (kind == store::ScoringKind::OrcTimeOnDistance && (entry.PLT == 0 || entry.PLD == 0)) {
        missing = "Es wurde kein PLT-Faktor oder kein PLD-Faktor eingegeben, ";
        scoring = "obwohl ORC-Club-Wertung nach dem Zeit/Distanz-System vorgesehen ist!";
    }
    if (missing == nullptr) return true;
    return report(prefix + "\r" + missing + "\r" + scoring + "\r" + "\r" +
                  "Die Auswertung kann nicht durchgeführt werden!");
}

bool RunChecks::checkResults(const ScoreEntry& entry, const std::string& prefix) {
    // Only marked races are checked; unmarked races may hold anything.
    for (int w = 1; w <= RaceCount; ++w) {
        if (!marks_.isMarked(w)) continue;
        const RaceResult& r = entry.race(w);
        auto head = [&] { return prefix + "\r" + "   Wettfahrt " + std::to_string(w) + "\r"; };
        // Timed scoring looks at the sailed time, place scoring at the entered place; 0 in that
        // field means no finish.
        const bool noFinish = settings_.isTimedResult() ? r.Elapsed == 0 : r.Rank == 0;
        const bool withValue = PenaltyCodes::isWithPointsField(r.Code);
        // Redress uses -1 for empty, so a value of 0 counts as entered.
        const bool valueEntered = r.Redress > -1.0f;
        // A race without a code and without a finish is incomplete, except in a fleet final marked
        // not sailed, where the write-back creates the missing results.
        if (!r.hasCode() && noFinish && !settings_.GroupFinal.FleetFinalNotSailed &&
            !report(head() + "Ergebnis-Daten unvollständig eingegeben!" + "\r" + CannotScore))
            return false;
        // A code with a points field and a redress value must come together: this check and the
        // next report either one alone. The checks do not exclude each other, so one race can
        // raise several messages.
        if (withValue && !valueEntered &&
            !report(head() + "Kennzeichen RDG, SCP oder DPI, aber keine " + "\r" +
                    "Wiedergutmachung bzw. Strafe eingegeben!" + "\r" + CannotScore))
            return false;
        if (!withValue && valueEntered &&
            !report(head() + "Wiedergutmachung bzw. Strafe eingegeben," + "\r" +
                    "aber keine Kennzeichen RDG, SCP oder DPI vorhanden!" + "\r" + CannotScore))
            return false;
        // A Z-flag penalty is applied to a sailed result, so it needs a finish.
        if (r.Code == PenaltyCode::ZFP && noFinish &&
            !report(head() + "Kennzeichen \"ZFP\"  (Z-Flaggen-Strafe), aber es wurde kein " +
                    "gesegelter Rang " + "\r" + "bzw. keine gesegelte Zeit eingegeben!" + "\r" + CannotScore))
            return false;
    }
    return true;
}

bool RunChecks::checkCourseData() {
    const store::ScoringKind kind = settings_.ScoringKind;
    // Scoring kinds that read no course data skip every check below.
    if (!store::readsCourseData(kind)) return true;
    const int n = settings_.ClassNo;
    for (int w = 1; w <= RaceCount; ++w) {
        // Races whose times are corrected need the course data too, also final races.
        if (!marks_.isScoredInFull(w) && !marks_.isRegular(w)) continue;
        float length = 0, current = 0;
        // Both values are read for each such race; which of them is required is decided per
        // scoring kind below.
        bool hasLength = readCourseValue(model_.course(w).CourseLength, length);
        bool hasCurrent = readCourseValue(model_.course(w).Current, current);
        if (!hasLength && kind == store::ScoringKind::YardstickCurrent &&
            !report(raceIntro(n, w) + "\"  keine gesegelte Bahnlänge eingegeben!" + "\r" + "\r" +
                    "Für eine Yardstick-Wertung mit der Schabrod-Strom-Formel  (Wertungsart "
                    "\"Yardstick/Strom\")" +
                    "\r" +
                    "muss die Bahnlänge pro Wettfahrt im Wettfahrt-Protokoll  v o r  dem Wertungslauf" +
                    "\r" + "eingegeben werden!" + "\r" + "\r" + ProtocolHint + "\r" +
                    "einen Protokollsatz an und geben Sie dort die gesegelte Bahnlänge ein."))
            return false;
        if (!hasCurrent && kind == store::ScoringKind::YardstickCurrent &&
            !report(raceIntro(n, w) + "\"  keine Stromstärke eingegeben!" + "\r" + "\r" +
                    "Für eine Yardstick-Wertung mit der Schabrod-Strom-Formel  (Wertungsart "
                    "\"Yardstick/Strom\")" +
                    "\r" + "muss die Stromstärke in km/h pro Wettfahrt im Wettfahrt-Protokoll  v o r  dem" +
                    "\r" + "Wertungslauf eingegeben werden!" + "\r" + "\r" + ProtocolHint + "\r" +
                    "einen Protokollsatz an und geben Sie dort die Stromstärke ein."))
            return false;
        // Time-on-distance needs only the length; its current is never checked.
        if (!hasLength && kind == store::ScoringKind::OrcTimeOnDistance &&
            !report(
                raceIntro(n, w) + "\"  keine gesegelte Bahnlänge eingegeben!" + "\r" + "\r" +
                "Für eine ORC-Club-Wertung nach dem Zeit/Distanz-System muss die Bahnlänge pro Wettfahrt" +
                "\r" + "im Wettfahrt-Protokoll  v o r  dem Wertungslauf eingegeben werden!" + "\r" + "\r" +
                ProtocolHint + "\r" +
                "einen Protokollsatz an und geben Sie dort die gesegelte Bahnlänge ein."))
            return false;
        // The carry-over test needs both values and is made only for races scored in full, not for
        // those that pass only through isRegular.
        if (kind == store::ScoringKind::YardstickCurrent && hasLength && hasCurrent &&
            marks_.isScoredInFull(w) && !checkCurrentCarriesOver(w, length, current))
            return false;
    }
    return true;
}

// The Schabrod formula has no answer when the current alone would carry a boat over the whole
// course; such a race is reported like missing course data and the run does not score it.
bool RunChecks::checkCurrentCarriesOver(int w, float length, float current) {
    // Uses each entry's yardstick plus its correction when the regatta uses individual yardsticks.
    // The first entry without a corrected time is reported and the method returns at once: with OK
    // the race passes without the remaining entries being tested, with Cancel the run stops.
    for (const ScoreEntry* entry : model_.list()) {
        int yardstick = entry->Yardstick + (settings_.IndividualYardstick ? entry->YardstickCorr : 0);
        // Entries without a sailed time have nothing to correct and are skipped.
        std::int32_t t = entry->race(w).Elapsed;
        if (t == 0 || TimeCorrection::schabrod(t, length, current, settings_.CurrentFactor, yardstick))
            continue;
        return report(
            raceIntro(settings_.ClassNo, w) +
            "\"  eine Stromstärke eingegeben, mit der der Strom die Segel-Nr. " + entry->Nat + " " +
            entry->SailNo + "\r" + "über die ganze gesegelte Bahnlänge getragen hätte!" + "\r" + "\r" +
            "Mit der Schabrod-Strom-Formel  (Wertungsart \"Yardstick/Strom\")  ergibt sich dafür keine "
            "Berechnete Zeit." +
            "\r" + "\r" +
            "Bitte überprüfen Sie in der Funktion \"Wf-Protokoll\" die gesegelte Bahnlänge und die "
            "Stromstärke" +
            "\r" + "dieser Wettfahrt sowie die gesegelte Zeit des Seglers.");
    }
    return true;
}

bool RunChecks::checkDiscards() {
    // Example: 4 marked races and 3 discards pass without a question; 4 discards or more ask it,
    // Yes aborts and No lets the run go on.
    if (settings_.Discards < model_.MarkedRaces) return true;
    return messages_.show(MsgKind::Warning, kDiscardsQuestion, Buttons::YesNo) != Answer::Yes;
}

void RunChecks::resetForRun() {
    // Only races scored in full are cleared; other races keep their points, race ranks and
    // corrected times.
    for (ScoreEntry* entry : model_.list()) {
        for (int w = 1; w <= RaceCount; ++w) {
            if (!marks_.isScoredInFull(w)) continue;
            RaceResult& r = entry->race(w);
            r.Points = 0.0f;
            r.ResultRank = 0;
            r.Corrected = 0;
        }
        entry->Total = 0.0f;
        entry->TieMark = 0.0f;
        // In the fleet-overall final role the overall rank is kept; every other role clears it.
        if (settings_.FinalRole != store::FinalRole::FleetOverall) entry->OverallRank = 0;
    }
}

} // namespace kw::scoring
