#pragma once

#include "scoring/LoadInfo.h"
#include "scoring/RaceMarks.h"
#include "scoring/WorkingModel.h"
#include "store/TableChangeWatch.h"

#include <functional>

namespace kw::platform {
struct Platform;
}
namespace kw::store {
class ClassParams;
class DataModule;
} // namespace kw::store
namespace kw::util {
class ErrorContext;
}

namespace kw::scoring {

class GroupFinalLinks;
struct ScoringSettings;

// Installation settings the engine needs.
struct EngineOptions {
    float CurrentFactor = 1.0f; // share of the current in the Schabrod formula, 0.75 to 1.00
    // Where a run reads the factor when it can change between runs (the settings); when set, it
    // stands in for CurrentFactor.
    std::function<float()> CurrentFactorSource;
};

enum class RunOutcome {
    Written,   // run complete, result written back
    Computed,  // single-race list: the model holds the result, nothing was written
    NoMarks,   // no race marked for scoring
    NoClass,   // no such class
    NoResults, // no result of the class names a race
    Aborted,   // a check or the operator stopped the run; nothing was written
};

// The scoring engine: loads the working model of a class, runs the checks, scores and writes the
// result back. It owns the working model, which the lists read right after a run.
class ScoringEngine {
public:
    ScoringEngine(store::DataModule& dm, store::ClassParams& params, platform::Platform& platform,
                  util::ErrorContext& errors, GroupFinalLinks& links, EngineOptions options = {});

    const WorkingModel& model() const { return model_; }
    const LoadInfo& loadInfo() const { return loadInfo_; }

    // Loads the working model of a class (its number must be 1 to 15).
    const LoadInfo& load(int classNo);
    // A run from the scoring page: the marks of the ticked boxes, the discards chosen, and whether
    // a secondary class takes over the scoring of its primary class.
    RunOutcome start(int classNo, RaceMarks marks, int discards, bool takeOverChosen);
    // The silent run of the print page and the file exports with the class's stored marks.
    RunOutcome printModeRun(int classNo);
    // The single-race list: only `race` is scored, without discards and without writing back.
    RunOutcome singleRaceRun(int classNo, int race);
    // Scores one race of a class again, silently, as edited in an earlier group assignment; the
    // class's stored marks and discards stay.
    RunOutcome rescoreRace(int classNo, int race);
    // The silent run that must come before the run of another class (the group classes of an
    // overall group class, the final classes of an overall final class), with the class's stored
    // marks; a class without results is passed over without a message.
    RunOutcome preRun(int classNo);
    // Clears the working model, as the cancel button does.
    void abort();

    // The result entry arms the warning about a negative sailed time whenever a time is entered.
    void armNegativeTimeWarning() { negativeTimeWarning_ = true; }
    // Called when a run has changed the regatta (not in silent mode).
    void setChangedHandler(std::function<void()> handler) { changed_ = std::move(handler); }

private:
    struct RunRequest {
        int ClassNo = 0;
        RaceMarks Marks;
        int Discards = 0;
        bool TakeOver = false;
        int SingleRace = 0;
        bool Silent = false;
        bool Rescore = false;
    };
    RunOutcome run(const RunRequest& request);
    RunOutcome runLoaded(const RunRequest& request, int scoredClass);
    RunOutcome storedMarksRun(int classNo, int singleRace, bool warnWithoutResults = true);
    bool classExists(int classNo);
    bool englishLists();
    ScoringSettings settingsFor(int scoredClass);

    store::DataModule& dm_;
    store::ClassParams& params_;
    platform::Platform& platform_;
    util::ErrorContext& errors_;
    GroupFinalLinks& links_;
    EngineOptions options_;
    WorkingModel model_;
    LoadInfo loadInfo_;
    // The class of a model loaded and neither run nor cleared since (0: none); with the tables it
    // was read from unchanged, a run may take it as it is instead of loading it again.
    int untouchedClass_ = 0;
    store::TableChangeWatch loadedTables_;
    bool negativeTimeWarning_ = true;
    std::function<void()> changed_;
};

} // namespace kw::scoring
