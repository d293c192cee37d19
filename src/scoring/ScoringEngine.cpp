/*
 * Drives the scoring of one class: loads it into the working model, applies class or take-over
 * settings, runs the checks and the computation, and writes the result back. start(),
 * storedMarksRun() and rescoreRace() each build a request for run(). run() may first score linked
 * classes and then calls runLoaded() inside one bulk update. The loaded model is kept between
 * calls, and start() reuses it only while untouchedClass_ names the class and the watched tables
 * are unchanged. Class fields a run overrides are put back by BorrowedClassFields when the call
 * that set them returns.
 */
#include "scoring/ScoringEngine.h"

#include "platform/Platform.h"
#include "scoring/GroupFinalLinks.h"
#include "scoring/ModelLoader.h"
#include "scoring/ResultWriter.h"
#include "scoring/RunChecks.h"
#include "scoring/ScoringRun.h"
#include "scoring/ScoringSettings.h"
#include "store/ClassParams.h"
#include "store/DataModule.h"
#include "store/OperationMark.h"
#include "store/RecordByKey.h"
#include "store/ViewStateGuard.h"
#include "util/ErrorContext.h"

namespace kw::scoring {

using store::View;
using store::ViewId;

namespace {

// Gives back the class fields a run borrows or overrides, also when the run fails.
class BorrowedClassFields {
public:
    // Copies the three fields at construction and writes them back in the destructor, also when
    // the run leaves by an exception, so any change made in between is undone. Copying is deleted
    // so the values are written back only once.
    explicit BorrowedClassFields(store::ClassParam& param)
        : param_(param), discards_(param.Discards), rankingList_(param.RankingList),
          rankingFactor_(param.RankingFactor) {}
    ~BorrowedClassFields() {
        param_.Discards = discards_;
        param_.RankingList = rankingList_;
        param_.RankingFactor = rankingFactor_;
    }
    BorrowedClassFields(const BorrowedClassFields&) = delete;
    BorrowedClassFields& operator=(const BorrowedClassFields&) = delete;

private:
    store::ClassParam& param_;
    std::int16_t discards_;
    bool rankingList_;
    float rankingFactor_;
};

// Carries the five legend flags the run computed in the model over to the shown class's
// parameters.
void copyLegendFlags(const ClassLegendFlags& flags, store::ClassParam& param) {
    param.HasRedress = flags.HasRedress;
    param.HasPenalty = flags.HasPenalty;
    param.HasZFlag = flags.HasZFlag;
    param.HasDnfPoints = flags.HasDnfPoints;
    param.HasDnaPoints = flags.HasDnaPoints;
}

} // namespace

// loadedTables_ watches the Klassen, Segler, Ergeb and Wf tables so start() can tell whether the
// loaded model is still current.
ScoringEngine::ScoringEngine(store::DataModule& dm, store::ClassParams& params, platform::Platform& platform,
                             util::ErrorContext& errors, GroupFinalLinks& links, EngineOptions options)
    : dm_(dm), params_(params), platform_(platform), errors_(errors), links_(links), options_(options),
      loadedTables_(
          dm, {store::TableId::Klassen, store::TableId::Segler, store::TableId::Ergeb, store::TableId::Wf}) {}

const LoadInfo& ScoringEngine::load(int classNo) {
    // The watch restarts before loading, so changed() reports only writes made after this load.
    loadedTables_.restart();
    ModelLoader loader(dm_, params_, platform_.messages, errors_);
    loadInfo_ = loader.load(model_, classNo, model_.Modes.TakeOver, negativeTimeWarning_);
    // A take-over load holds a list cut down to the primary class, so it never counts as the
    // class's untouched model.
    untouchedClass_ = model_.Modes.TakeOver ? 0 : classNo;
    return loadInfo_;
}

void ScoringEngine::abort() {
    // With untouchedClass_ at 0, the next start() reloads the class.
    untouchedClass_ = 0;
    model_.clear();
    model_.Modes.Aborted = true;
}

RunOutcome ScoringEngine::start(int classNo, RaceMarks marks, int discards, bool takeOverChosen) {
    // The links adjust the marks before they are counted, so a class left without marks there gets
    // the warning.
    links_.adjustMarks(classNo, marks);
    if (marks.markedCount() == 0) {
        platform_.messages.warning("Es wurden keine Wettfahrten zur Wertung markiert!");
        return RunOutcome::NoMarks;
    }
    // Every run starts from the tables as they are now: a model left by an earlier run holds its
    // discarded (negative) points and a list cut down by take-over mode. The model the page loaded
    // when the class was chosen is that already while no run touched it and the tables are unchanged.
    if (untouchedClass_ != classNo || loadedTables_.changed()) load(classNo);
    // Take-over is used only when it was chosen and the load found one common primary class.
    return run({classNo, marks, discards, takeOverChosen && loadInfo_.OnePrimaryClass, 0, false, false});
}

RunOutcome ScoringEngine::printModeRun(int classNo) {
    return storedMarksRun(classNo, 0);
}

RunOutcome ScoringEngine::singleRaceRun(int classNo, int race) {
    return storedMarksRun(classNo, race);
}

bool ScoringEngine::classExists(int classNo) {
    // Invalid class numbers are refused before the table is searched.
    if (!store::ClassParams::isClassNumber(classNo)) return false;
    return store::hasKey(dm_.view(ViewId::Klass), {classNo});
}

// Like printModeRun, but without the warning for a class that has no results yet.
RunOutcome ScoringEngine::preRun(int classNo) {
    return storedMarksRun(classNo, 0, false);
}

RunOutcome ScoringEngine::storedMarksRun(int classNo, int singleRace, bool warnWithoutResults) {
    if (!classExists(classNo)) return RunOutcome::NoClass;
    // The stored marks come from the class's Gewert_Wf field; a missing field is read as empty
    // text.
    RaceMarks marks(
        store::textByKey(dm_.view(ViewId::Klass), {classNo}, "Gewert_Wf").value_or(std::string()));
    int discards = params_.at(classNo).Discards;
    // Single-race run: only that race's stored mark is kept and discards are 0, so the race is
    // scored on its own; with marks on races 1 to 5 and race 3 asked for, only race 3's mark
    // stays. A class in a final race role has that mark adjusted by the links as in start().
    if (singleRace > 0) {
        RaceMarks single;
        single.set(singleRace, marks.at(singleRace));
        if (params_.at(classNo).isFinalRaceRole()) links_.adjustMarks(classNo, single);
        marks = single;
        discards = 0;
    }
    // Always reloads: these runs start from the stored tables, not from the model the page holds.
    load(classNo);
    // LargestWf below 1 means no race holds results yet.
    if (model_.LargestWf < 1) {
        if (!warnWithoutResults) return RunOutcome::NoResults;
        platform_.messages.warning("Für die Klassen-Nr. " + std::to_string(classNo) +
                                   "  wurden bisher keine Ergebnisse eingegeben!");
        return RunOutcome::NoResults;
    }
    if (marks.markedCount() == 0) return RunOutcome::NoMarks;
    // run() stores the request's discards in the class; this guard gives the stored count back
    // afterwards, so a single-race run with 0 discards leaves the class as it was.
    BorrowedClassFields restoreDiscards(params_.at(classNo));
    bool takeOver = params_.at(classNo).TakeOverPrimary && loadInfo_.OnePrimaryClass;
    return run({classNo, marks, discards, takeOver, singleRace, true, false});
}

RunOutcome ScoringEngine::rescoreRace(int classNo, int race) {
    if (!classExists(classNo)) return RunOutcome::NoClass;
    RaceMarks marks;
    // Only the given race is scored in full, without discards and without take-over.
    marks.set(race, RaceMark::Full);
    load(classNo);
    BorrowedClassFields restore(params_.at(classNo));
    // Ranking-list points are turned off for this run only; the guard restores the flag.
    params_.at(classNo).RankingList = false;
    return run({classNo, marks, 0, false, 0, true, true});
}

RunOutcome ScoringEngine::run(const RunRequest& request) {
    store::OperationMark operation(dm_, "Wertung der Klasse " + std::to_string(request.ClassNo));
    // The run changes the model, so start() must reload before another run.
    untouchedClass_ = 0;
    const int shown = request.ClassNo;
    store::ClassParam& shownParam = params_.at(shown);
    // When scored equals shown, the guard below is built after this line and keeps the new count;
    // then only a caller's own guard gives the stored count back, and after start() the requested
    // discards stay in the class.
    shownParam.Discards = std::int16_t(request.Discards);
    int scored = shown;
    if (request.TakeOver) scored = loadInfo_.CommonPrimaryClass;
    store::ClassParam& scoredParam = params_.at(scored);
    // In take-over mode the primary class borrows the shown class's discards and ranking-list
    // settings for the run and gets its own back on return.
    BorrowedClassFields restorePrimary(scoredParam);
    if (request.TakeOver) {
        scoredParam.Discards = std::int16_t(request.Discards);
        scoredParam.RankingList = shownParam.RankingList;
        scoredParam.RankingFactor = shownParam.RankingFactor;
    }
    shownParam.TakeOverPrimary = request.TakeOver;
    // Modes are reset before loading because load() reads Modes.TakeOver to load the model and to
    // decide whether it counts as untouched.
    model_.Modes = {};
    model_.Modes.TakeOver = request.TakeOver;
    if (request.TakeOver) load(scored);
    // The runs that come first and this run write in one transaction per table.
    store::BulkUpdate writes(dm_);
    // Classes scored first run through this engine and replace its model, so the scored class is
    // loaded again afterwards with its take-over mode set back.
    if (links_.scoreClassesBefore(*this, scored)) {
        model_.Modes.TakeOver = request.TakeOver;
        load(scored);
    }
    model_.Modes.Silent = request.Silent;
    model_.Modes.PrintMode = request.Silent && !request.Rescore;
    model_.Modes.RescoreEarlierGroup = request.Rescore;
    RunOutcome outcome = runLoaded(request, scored);
    model_.Modes.TakeOver = false;
    // Reached for every outcome runLoaded returns, aborted and single-race runs included.
    writes.commit();
    return outcome;
}

RunOutcome ScoringEngine::runLoaded(const RunRequest& request, int scored) {
    const ScoringSettings settings = settingsFor(scored);
    RunChecks checks(model_, settings, request.Marks, platform_.messages);
    // A failed check clears the model, so nothing is written and the next start() reloads.
    if (!checks.passes()) {
        abort();
        return RunOutcome::Aborted;
    }
    checks.resetForRun();
    const int shown = request.ClassNo;
    {
        platform::BusyScope busy(platform_.desktop);
        // The computation gets the shown class number in take-over mode and 0 otherwise.
        RunOptions options{englishLists(), request.SingleRace, request.TakeOver ? shown : 0};
        ScoringRun(model_, settings, request.Marks, platform_.messages).run(options);
    }
    // The model carries the shown class, also in take-over mode where the scored class differs.
    model_.ClassNo = shown;
    copyLegendFlags(model_.ClassFlags, params_.at(shown));
    // A single-race run only computes: nothing is written, no change is announced and the links
    // are not told.
    if (request.SingleRace > 0) return RunOutcome::Computed;
    // Silent runs do not call changed_.
    if (!request.Silent && changed_) changed_();
    WriteBack writeBack{shown,
                        request.Marks,
                        request.Discards,
                        settings.RankingList,
                        settings.GroupFinal.FleetFinalNotSailed,
                        request.Rescore};
    // Settings came from the scored class, but the result is written under the shown class.
    ResultWriter(dm_, params_).write(model_, writeBack);
    links_.afterRun(shown, request.Marks);
    return RunOutcome::Written;
}

ScoringSettings ScoringEngine::settingsFor(int scored) {
    // Starts from the scored class's parameters; the current factor comes from the callback when
    // one is set, otherwise from the fixed option.
    ScoringSettings settings = ScoringSettings::fromClassParam(scored, params_.at(scored));
    settings.CurrentFactor =
        options_.CurrentFactorSource ? options_.CurrentFactorSource() : options_.CurrentFactor;
    settings.GroupFinal = links_.settingsFor(scored);
    View& regatta = dm_.view(ViewId::Regatta);
    // The guard puts the regatta view back after it is moved to its first record.
    store::ViewStateGuard guard(regatta);
    regatta.first();
    // Without a regatta record, the individual-yardstick flag and the final phase keep the values
    // fromClassParam and the links gave them.
    if (!regatta.isEmpty()) {
        settings.IndividualYardstick = regatta.asBool("IndYstK");
        settings.GroupFinal.FinalPhase = regatta.asBool("HTM_Param");
    }
    return settings;
}

bool ScoringEngine::englishLists() {
    View& regatta = dm_.view(ViewId::Regatta);
    store::ViewStateGuard guard(regatta);
    regatta.first();
    // An empty regatta table means the lists are not in English.
    return !regatta.isEmpty() && regatta.asText("Sprache") == "Englisch";
}

} // namespace kw::scoring
