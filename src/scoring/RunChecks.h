#pragma once

#include "scoring/RaceMarks.h"
#include "scoring/ScoringSettings.h"
#include "scoring/WorkingModel.h"

#include <string>

namespace kw::platform {
class MessageBox;
}

namespace kw::scoring {

// The checks before a scoring run, in their fixed order, with their messages. Each message with OK
// and Cancel lets the operator go on checking (OK) or abort at once (Cancel); any of them aborts
// the run when the checks are done. Counts the marked races and the participants on the way.
class RunChecks {
public:
    // The question when the discards are as many as the marked races or more; Yes aborts the run.
    static constexpr const char* kDiscardsQuestion =
        "WARNUNG !\rDie Anzahl Streicher ist gleich oder größer als die Anzahl der zu wertenden "
        "Wettfahrten !\r\rDie Auswertung abbrechen?";

    // The most boats a class may have: ranks are three digits wide.
    static constexpr std::size_t kMostBoats = 999;
    static constexpr const char* kTooManyBoats =
        "Eine Klasse mit mehr als 999 Booten kann nicht gewertet werden";

    RunChecks(WorkingModel& model, const ScoringSettings& settings, const RaceMarks& marks,
              platform::MessageBox& messages);

    // True when the run may go on.
    bool passes();
    // Clears the computed values of the races scored in full and every entry's totals.
    void resetForRun();

private:
    bool checkClassSize();
    bool checkFinalPhase();
    bool checkEntries();
    bool checkHandicap(const ScoreEntry& entry, const std::string& prefix);
    bool checkResults(const ScoreEntry& entry, const std::string& prefix);
    bool checkCourseData();
    bool checkCurrentCarriesOver(int w, float length, float current);
    bool checkDiscards();
    // Shows an error with OK and Cancel; false when the operator cancelled.
    bool report(const std::string& text);

    WorkingModel& model_;
    const ScoringSettings& settings_;
    const RaceMarks& marks_;
    platform::MessageBox& messages_;
    bool anyReported_ = false;
};

} // namespace kw::scoring
