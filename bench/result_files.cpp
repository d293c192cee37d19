// The result files of a large class: the text file and the HTML page of the 15-race list of a class
// of 300 two-person boats with 15 scored races (codes, redress, discards). BM_ResultFile measures
// writing the file from the working model of the print-mode run; BM_ResultFileWithRun the print-mode
// run of the class and the file, as the print page's buttons do (without the dialog and the disk).

#include "exchange/ResultFileExport.h"
#include "lists/ListKinds.h"
#include "platform/Platform.h"
#include "scoring/GroupFinalLinks.h"
#include "scoring/ScoringEngine.h"
#include "store/ClassParams.h"
#include "store/DataModule.h"
#include "util/ErrorContext.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

using namespace kw;

namespace {

// Also checked against the run's entry count at the end, so a run that drops any boat fails the
// benchmark.
constexpr int kBoats = 300;

// Counts every message it is asked to show and answers Ok; fileBench reports an error when the
// count is above zero, so a run that needs to ask anything is not measured as silent.
class SilentMessages : public platform::MessageBox {
public:
    platform::Answer show(platform::MsgKind, const std::string&, platform::Buttons) override {
        ++shown;
        return platform::Answer::Ok;
    }
    int shown = 0;
};
// Every call succeeds without doing anything, so nothing opens a viewer, an editor or a printer
// setup during a run.
class NoDesktop : public platform::Desktop {
public:
    bool openWithViewer(const std::string&) override { return true; }
    bool openInTextEditor(const std::string&) override { return true; }
    bool printerSetup() override { return true; }
    void beginBusy() override {}
    void endBusy() override {}
};
// Each dialog returns an empty optional, the same result as a cancelled dialog.
class NoFiles : public platform::FileDialogs {
public:
    std::optional<std::string> openFile(const platform::FileDialogRequest&) override { return {}; }
    std::optional<std::string> saveFile(const platform::FileDialogRequest&) override { return {}; }
    std::optional<std::string> chooseFolder(const std::string&, const std::string&) override { return {}; }
};
// A fixed time, so anything derived from the clock is the same in every iteration.
class FixedClock : public platform::Clock {
public:
    platform::DateTime now() const override { return {2026, 6, 14, 12, 0, 0}; }
};

// Place of boat i in race w, with a code or redress now and then.
void result(store::View& e, int i, int w) {
    // Within one race, i from 0 to 299 maps (i + w*131) % 300 onto each of 0..299 once, so places
    // 1..300 never repeat. Odd races count up and even races count down. For example, boat 0 gets
    // place 132 in race 1 (131 % 300 + 1) and place 38 in race 2 (300 - 262).
    const int place = w % 2 == 1 ? (i + w * 131) % kBoats + 1 : kBoats - (i + w * 131) % kBoats;
    // The code check comes first. For example, boat 36 in race 1 gets DNF. Boat 17 in race 2 gets
    // RDG with 4,5 redress points: (17*3 + 2) is 53, and (17 + 2) % 37 is not 0.
    if ((i + w) % 37 == 0) {
        e.setText("DNF", "DNF");
    } else if ((i * 3 + w) % 53 == 0) {
        e.setText("DNF", "RDG");
        e.setText("WiedgutPkt", "4,5");
    } else {
        e.setText("GesegRang", std::to_string(place));
    }
}

struct Regatta {
    Regatta() : folder(std::filesystem::temp_directory_path() / "kw-bench-result-files") {
        std::filesystem::create_directories(folder);
        // Only these six tables get files, named after their layouts, and only the five views
        // below are opened. All inserts happen inside one BulkUpdate, which is committed at the
        // end of the constructor.
        for (store::TableId id : {store::TableId::Regatta, store::TableId::Klassen, store::TableId::Segler,
                                  store::TableId::Ergeb, store::TableId::Wf, store::TableId::Crew})
            dm.table(id).create((folder / (std::string(store::layoutOf(id).name()) + ".db")).string());
        for (store::ViewId id : {store::ViewId::Regatta, store::ViewId::Klass, store::ViewId::Segler,
                                 store::ViewId::Ergeb, store::ViewId::Wf})
            dm.view(id).open();
        store::BulkUpdate bulk(dm);
        store::View& r = dm.view(store::ViewId::Regatta);
        r.insert();
        r.setText("RegName", "Bench-Pokal");
        r.setText("Sprache", "Deutsch");
        r.post();
        store::View& k = dm.view(store::ViewId::Klass);
        k.insert();
        k.setInt("KlNr", 1);
        k.setText("KlName", "Große Klasse");
        k.setText("Wert_Art", "K");
        k.setText("Erg_Art", "R");
        k.setText("Pkt_System", "LPS");
        k.setText("Kl_Art", "P");
        k.setText("Msch_St", "2");
        // Fifteen characters, one for each of the races entered per boat below.
        k.setText("Gewert_Wf", "111111111111111");
        k.setInt("Anz_Strei", 2);
        k.post();
        // The class parameters are set directly rather than rebuilt from the class table, and the
        // engine reads this object.
        params.at(1).Defined = true;
        params.at(1).ScoringKind = store::ScoringKind::Class;
        params.at(1).ResultKind = store::ResultKind::Place;
        params.at(1).PointsSystem = store::PointsSystem::LowPoint;
        params.at(1).ClassKind = store::ClassKind::Primary;
        params.at(1).Discards = 2;
        store::View& s = dm.view(store::ViewId::Segler);
        store::View& e = dm.view(store::ViewId::Ergeb);
        for (int i = 0; i < kBoats; ++i) {
            // The same key goes on the boat and on each of its 15 result rows. For boat 0 the key
            // is "0010000".
            const std::string key = "00" + std::to_string(10000 + i);
            s.insert();
            s.setText("SSNr", key);
            s.setText("Nat", "GER");
            s.setText("SNr", std::to_string(10000 + i));
            s.setText("StmName", "Müller-" + std::to_string(i));
            s.setText("StmVName", "Jörg");
            s.setText("StmClub", "SVÖ");
            s.setText("VschName", "Schütt");
            s.setText("VschVName", "Anna");
            s.setText("PKl", "1");
            s.post();
            for (int w = 1; w <= 15; ++w) {
                e.insert();
                e.setText("SSNr", key);
                e.setInt("Wfx", w);
                e.setInt("Wf", w);
                result(e, i, w);
                e.post();
            }
        }
        bulk.commit();
    }
    ~Regatta() {
        // Closes table ids 0 through 8 before the folder holding their files is removed.
        for (int i = 0; i < 9; ++i)
            dm.table(store::TableId(i)).close();
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
    store::DataModule dm;
    store::ClassParams params;
    SilentMessages messages;
    NoFiles dialogs;
    NoDesktop desktop;
    FixedClock clock;
    // Members are initialised in declaration order, so the platform, errors, links and engine are
    // built after the objects they take references to.
    platform::Platform platform{messages, dialogs, desktop, clock};
    util::ErrorContext errors;
    scoring::GroupFinalLinks links;
    scoring::ScoringEngine engine{dm, params, platform, errors, links};
};

// Arg 0 writes the text file and arg 1 writes the HTML page. Both are built in memory by
// fileBytes, not written to disk.
void fileBench(benchmark::State& state, bool withRun) {
    Regatta regatta;
    const auto format = state.range(0) == 0 ? exchange::FileFormat::Text : exchange::FileFormat::Html;
    lists::ListOptions options;
    options.kind = lists::ListKind::FifteenRaces;
    options.classes = {1};
    lists::FrameData frame;
    frame.readRegatta(regatta.dm.table(store::TableId::Regatta));
    exchange::ResultFileExport files(regatta.dm, regatta.engine, regatta.platform);
    // One print-mode run before the timed loop fills the working model, which BM_ResultFile then
    // only reads.
    if (regatta.engine.printModeRun(1) != scoring::RunOutcome::Written) state.SkipWithError("no run");
    std::size_t bytes = 0;
    for (auto _ : state) {
        if (withRun && regatta.engine.printModeRun(1) != scoring::RunOutcome::Written)
            state.SkipWithError("no run");
        const std::string file = files.fileBytes(format, options, frame, 1);
        bytes = file.size();
        benchmark::DoNotOptimize(file.data());
    }
    // Checked once after all iterations: every boat must be in the model, and no message may have
    // been shown.
    if (regatta.engine.model().entryCount() != kBoats || regatta.messages.shown != 0)
        state.SkipWithError("the run did not score every boat silently");
    state.counters["bytes"] = double(bytes);
}

void BM_ResultFile(benchmark::State& state) {
    fileBench(state, false);
}
void BM_ResultFileWithRun(benchmark::State& state) {
    fileBench(state, true);
}
// With ArgNames the two cases are reported as html:0 and html:1.
BENCHMARK(BM_ResultFile)->Arg(0)->Arg(1)->ArgNames({"html"})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResultFileWithRun)->Arg(0)->Arg(1)->ArgNames({"html"})->Unit(benchmark::kMillisecond);

} // namespace
