// Group scoring of a large fleet: forming Meander groups for 300 boats in 4 groups, and scoring the
// overall group class of 300 boats over 12 races with the runs of its four group classes before it
// (table files in a temporary folder, written through as the program does; no save of the group).

#include "groups/GroupFinalScoring.h"
#include "groups/GroupFormation.h"
#include "platform/Platform.h"
#include "scoring/ScoringEngine.h"
#include "store/ClassParams.h"
#include "store/DataModule.h"
#include "store/EntryCount.h"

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

// Twelve races per boat, matching the twelve marked positions in the Gewert_Wf strings below.
constexpr int kRaces = 12;

// Group classes 1 to 4, overall class 5; n boats with qualification ranks, dealt into the groups in
// Meander order, and a place in each of 12 races (a boat's place in its group follows its number).
struct GroupRegatta {
    // Every GroupRegatta shares this folder and names each table file after its layout.
    explicit GroupRegatta(int n) : folder(std::filesystem::temp_directory_path() / "kw-bench-groups") {
        std::filesystem::create_directories(folder);
        for (store::TableId id : {store::TableId::Regatta, store::TableId::Klassen, store::TableId::Segler,
                                  store::TableId::Ergeb, store::TableId::Wf})
            dm.table(id).create((folder / (std::string(store::layoutOf(id).name()) + ".db")).string());
        for (store::ViewId id : {store::ViewId::Regatta, store::ViewId::Klass, store::ViewId::Segler,
                                 store::ViewId::Ergeb, store::ViewId::Wf})
            dm.view(id).open();
        store::BulkUpdate bulk(dm);
        store::View& k = dm.view(store::ViewId::Klass);
        // Classes 1 to 4 are primary classes whose races are marked "1", and class 5 is secondary
        // (Kl_Art "S") with "2". Twelve of the fifteen race positions are marked.
        for (int c = 1; c <= 5; ++c) {
            k.insert();
            k.setInt("KlNr", c);
            k.setText("Wert_Art", "K");
            k.setText("Erg_Art", "R");
            k.setText("Pkt_System", "LPS");
            k.setText("Kl_Art", c == 5 ? "S" : "P");
            k.setBool("GR_Wert", true);
            k.setText("Gewert_Wf", c == 5 ? "222222222222000" : "111111111111000");
            k.post();
            // The in-memory class parameters are set by hand to agree with the row just posted.
            store::ClassParam& p = params.at(c);
            p.Defined = true;
            p.ScoringKind = store::ScoringKind::Class;
            p.ResultKind = store::ResultKind::Place;
            p.PointsSystem = store::PointsSystem::LowPoint;
            p.ClassKind = c == 5 ? store::ClassKind::Secondary : store::ClassKind::Primary;
            p.GroupScoring = true;
        }
        store::View& s = dm.view(store::ViewId::Segler);
        store::View& e = dm.view(store::ViewId::Ergeb);
        for (int i = 0; i < n; ++i) {
            // Boat 0 gets key "0010000" and sail number "10000".
            const std::string key = "00" + std::to_string(10000 + i);
            s.insert();
            s.setText("SSNr", key);
            s.setText("Nat", "GER");
            s.setText("SNr", std::to_string(10000 + i));
            s.setInt("QualRg", i + 1);
            // Each boat's group comes from meanderGroup over 4 groups, and SK1 names class 5 for
            // every boat.
            s.setText("PKl", std::to_string(groups::GroupFormation::meanderGroup(i, 4)));
            s.setText("SK1", "5");
            s.post();
            for (int w = 1; w <= kRaces; ++w) {
                e.insert();
                e.setText("SSNr", key);
                e.setInt("Wfx", w);
                e.setInt("Wf", w);
                // For n = 300, boat 0 in race 1 gets place 14 and boat 1 gets 21. Since 7 and 300
                // share no factor, each race's places are a permutation of 1 to 300.
                e.setText("GesegRang", std::to_string((i * 7 + w * 13) % n + 1));
                e.post();
            }
        }
        bulk.commit();
        // Counting entries, collecting the group classes and setting four groups come after the
        // commit, on the full set of rows.
        store::recountEntries(dm, &params);
        state.collectGroupClasses();
        state.group.GrupZahl = 4;
    }
    // Table ids 0 to 8 are closed before the folder is removed.
    ~GroupRegatta() {
        for (int i = 0; i < 9; ++i)
            dm.table(store::TableId(i)).close();
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
    // Members start in declaration order, so dm and params exist before state is built from them.
    store::DataModule dm{store::WriteSafety::Fast};
    store::ClassParams params;
    groups::GroupsAndFinals state{dm, params};
};

struct Engine {
    explicit Engine(GroupRegatta& r)
        : links(r.state, messages), engine(r.dm, r.params, platform, errors, links) {}
    SilentMessages messages;
    NoFiles dialogs;
    NoDesktop desktop;
    FixedClock clock;
    platform::Platform platform{messages, dialogs, desktop, clock};
    util::ErrorContext errors;
    groups::GroupFinalScoring links;
    scoring::ScoringEngine engine;
};

void BM_MeanderGroups(benchmark::State& state) {
    GroupRegatta regatta(int(state.range(0)));
    Engine e(regatta);
    groups::GroupFormation formation(regatta.state, &e.engine);
    for (auto _ : state) {
        // Every iteration checks and assigns again on the same regatta, so later iterations start
        // from the previous assignment.
        if (formation.groupCheck(true, 4) != 0) state.SkipWithError("group check failed");
        formation.meanderAssignment();
    }
    state.counters["boats"] = double(state.range(0));
}
BENCHMARK(BM_MeanderGroups)->Arg(300)->Unit(benchmark::kMillisecond);

void BM_OverallGroupClass(benchmark::State& state) {
    GroupRegatta regatta(int(state.range(0)));
    Engine e(regatta);
    for (auto _ : state) {
        // Class 5 is scored over twelve races marked "2", and any outcome other than Written fails
        // the run.
        if (e.engine.start(5, scoring::RaceMarks("222222222222"), 0, false) != scoring::RunOutcome::Written)
            state.SkipWithError("run not written");
    }
    state.counters["boats"] = double(state.range(0));
    // The count of messages shown is never reset, so it sums the messages of all iterations.
    state.counters["messages"] = e.messages.shown;
}
BENCHMARK(BM_OverallGroupClass)->Arg(300)->Unit(benchmark::kMillisecond);

} // namespace
