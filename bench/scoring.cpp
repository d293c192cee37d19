// The scoring run of a large class: 15 races with codes, redress and many equal totals, 2 discards.
// BM_ScoringRun measures the run on a loaded working model; BM_ScoringRunWithWriteBack a whole run
// from the tables (load, checks, run, write-back in one transaction) on table files in a temporary
// folder.

#include "platform/Platform.h"
#include "scoring/GroupFinalLinks.h"
#include "scoring/RunChecks.h"
#include "scoring/ScoringEngine.h"
#include "scoring/ScoringRun.h"
#include "store/ClassParams.h"
#include "store/DataModule.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "BenchPlatform.h"
#include "util/ErrorContext.h"

using namespace kw;

namespace {

using bench::FixedClock;
using bench::NoDesktop;
using bench::NoFiles;
using bench::SilentMessages;

// The result of boat i (0-based) of n in race w. Races 1 and 2, 3 and 4, ... give each boat places
// that add up to n + 1, and race 15 has ten places shared by many boats, so the totals fall into few
// values held by many boats; codes and redress are sprinkled in.
struct Result {
    // A place of 0 stands for no finishing place: RDG sets it, fillModel stores it as rank 0, and
    // the table version leaves GesegRang unset for it.
    int place = 0;
    // An empty code means the race has no penalty code; the text goes through
    // PenaltyCodes::fromText here and into the DNF column of the tables.
    const char* code = "";
    // Redress is text with a decimal comma, such as "4,5"; empty means none, and fillModel then
    // stores -1.
    const char* redress = "";
    // Set to 1 only together with the ZFP code.
    int zFlags = 0;
};

// The result depends only on i, n and w, so the in-memory model and the table files built from it
// hold the same regatta.
Result resultOf(int i, int n, int w) {
    Result r;
    // k pairs the races: w = 1 and 2 give k = 1, w = 3 and 4 give k = 2, and w = 15 gives k = 8.
    const int k = (w + 1) / 2;
    if (w == 15)
        r.place = i % 10 + 1;
    else
        r.place = w % 2 == 1 ? (i + k * 131) % n + 1 : n - (i + k * 131) % n;
    // The tests are tried in order and the first match wins, so boats with i % 97 == 5 (5, 102,
    // ...) are DNC in every race and never get any other code.
    if (i % 97 == 5)
        r.code = "DNC";
    else if ((i + w) % 37 == 0)
        r.code = "DNF";
    else if ((i * 3 + w) % 53 == 0)
        r.code = "RDG", r.redress = "4,5", r.place = 0;
    else if ((i + 2 * w) % 71 == 0)
        r.code = "ZFP", r.zFlags = 1;
    else if ((i + 3 * w) % 89 == 0)
        r.code = "SCP", r.redress = "2";
    return r;
}

// Sail numbers start at 10000, so boat 0 is "10000" and its key, built by adding "00" in front, is
// "0010000".
std::string sailNo(int i) {
    return std::to_string(10000 + i);
}

void fillModel(scoring::WorkingModel& model, int n) {
    model.clear();
    for (int i = 0; i < n; ++i) {
        scoring::ScoreEntry e;
        e.Key = "00" + sailNo(i);
        e.Nat = "GER";
        e.SailNo = sailNo(i);
        for (int w = 1; w <= 15; ++w) {
            Result r = resultOf(i, n, w);
            scoring::RaceResult& race = e.race(w);
            race.Rank = std::int16_t(r.place);
            race.Code = scoring::PenaltyCodes::fromText(r.code);
            // Character 1 is replaced by a point before parsing: "4,5" becomes "4.5" and gives
            // 4.5, while "2" becomes "2." and gives 2.0.
            race.Redress = *r.redress ? float(std::stod(std::string(r.redress).replace(1, 1, "."))) : -1.0f;
            race.ZFlags = std::int16_t(r.zFlags);
        }
        model.append(std::move(e));
    }
}

// Filling the model is paused, so only the checks and the scoring run are timed; fillModel clears
// the model first, so every iteration scores the same 15 races from scratch.
void BM_ScoringRun(benchmark::State& state) {
    const int n = int(state.range(0));
    SilentMessages messages;
    scoring::ScoringSettings settings;
    settings.ClassNo = 1;
    settings.Discards = 2;
    settings.RankingList = true;
    settings.RankingFactor = 1.2f;
    // Fifteen marks, one for each race.
    scoring::RaceMarks marks("111111111111111");
    scoring::WorkingModel model;
    for (auto _ : state) {
        state.PauseTiming();
        fillModel(model, n);
        state.ResumeTiming();
        scoring::RunChecks checks(model, settings, marks, messages);
        if (!checks.passes()) state.SkipWithError("checks failed");
        // The checks are reset after they pass and before the run starts.
        checks.resetForRun();
        scoring::ScoringRun(model, settings, marks, messages).run();
        // The total of the first boat in the list is kept, so the run's result counts as used.
        benchmark::DoNotOptimize(model.list().front()->Total);
    }
    state.counters["boats"] = n;
}
BENCHMARK(BM_ScoringRun)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// A regatta with one class of n boats and 15 races in table files.
struct RegattaFiles {
    // The folder name includes n, so the two sizes use separate files.
    explicit RegattaFiles(int n)
        : folder(std::filesystem::temp_directory_path() / ("kw-bench-" + std::to_string(n))) {
        std::filesystem::create_directories(folder);
        // Each table is created as a file named after its layout with the extension ".db".
        for (store::TableId id : {store::TableId::Regatta, store::TableId::Klassen, store::TableId::Segler,
                                  store::TableId::Ergeb, store::TableId::Wf})
            dm.table(id).create((folder / (std::string(store::layoutOf(id).name()) + ".db")).string());
        for (store::ViewId id : {store::ViewId::Regatta, store::ViewId::Klass, store::ViewId::Segler,
                                 store::ViewId::Ergeb, store::ViewId::Wf})
            dm.view(id).open();
        // All inserts are collected in one bulk update and committed together at the end of the
        // constructor.
        store::BulkUpdate bulk(dm);
        store::View& k = dm.view(store::ViewId::Klass);
        k.insert();
        k.setInt("KlNr", 1);
        k.setText("Wert_Art", "K");
        k.setText("Erg_Art", "R");
        k.setText("Pkt_System", "LPS");
        k.setText("Kl_Art", "P");
        k.post();
        // The class parameters are set by hand to match the codes posted in the class row above.
        params.at(1) = {};
        params.at(1).Defined = true;
        params.at(1).ScoringKind = store::ScoringKind::Class;
        params.at(1).ResultKind = store::ResultKind::Place;
        params.at(1).PointsSystem = store::PointsSystem::LowPoint;
        params.at(1).ClassKind = store::ClassKind::Primary;
        params.at(1).RankingList = true;
        params.at(1).RankingFactor = 1.2f;
        store::View& s = dm.view(store::ViewId::Segler);
        store::View& e = dm.view(store::ViewId::Ergeb);
        for (int i = 0; i < n; ++i) {
            std::string key = "00" + sailNo(i);
            s.insert();
            s.setText("SSNr", key);
            s.setText("Nat", "GER");
            s.setText("SNr", sailNo(i));
            s.setText("PKl", "1");
            s.post();
            for (int w = 1; w <= 15; ++w) {
                Result r = resultOf(i, n, w);
                e.insert();
                e.setText("SSNr", key);
                e.setInt("Wfx", w);
                e.setInt("Wf", w);
                // GesegRang stays unset for a place of 0, as for RDG.
                if (r.place > 0) e.setText("GesegRang", std::to_string(r.place));
                e.setText("DNF", r.code);
                e.setText("WiedgutPkt", r.redress);
                e.setInt("AnzZFP", r.zFlags);
                e.post();
            }
        }
        bulk.commit();
    }
    // The tables are closed before the folder and its files are removed.
    ~RegattaFiles() {
        for (int i = 0; i < 9; ++i)
            dm.table(store::TableId(i)).close();
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
    store::DataModule dm;
    store::ClassParams params;
};

void BM_ScoringRunWithWriteBack(benchmark::State& state) {
    const int n = int(state.range(0));
    // The files are built once, outside the timed loop; each iteration then loads class 1 from the
    // tables and scores it again.
    RegattaFiles files(n);
    SilentMessages messages;
    NoFiles dialogs;
    NoDesktop desktop;
    FixedClock clock;
    platform::Platform platform{messages, dialogs, desktop, clock};
    util::ErrorContext errors;
    scoring::GroupFinalLinks links;
    scoring::ScoringEngine engine(files.dm, files.params, platform, errors, links);
    for (auto _ : state) {
        engine.load(1);
        // A run counts only if it ends with its results written back; any other outcome marks the
        // benchmark as failed.
        if (engine.start(1, scoring::RaceMarks("111111111111111"), 2, false) != scoring::RunOutcome::Written)
            state.SkipWithError("run not written");
    }
    state.counters["boats"] = n;
    // Reports how many messages the silent message box received over all iterations.
    state.counters["messages"] = messages.shown;
}
BENCHMARK(BM_ScoringRunWithWriteBack)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
