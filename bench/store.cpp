// The table store with a large regatta: 15 classes of 200 entries, 15 races of results for every
// entry (45,000 Ergeb rows) and a protocol per class and race. Measures creating and posting it,
// save, open, locating by key and walking the entries of one class.

#include "platform/ConsolePlatform.h"
#include "platform/Platform.h"
#include "store/ClassParams.h"
#include "store/DataModule.h"
#include "store/Keys.h"
#include "store/NamedFilters.h"
#include "store/RegattaFileGroup.h"
#include "util/ErrorContext.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <sstream>

namespace {

using namespace kw::store;
namespace fs = std::filesystem;

// 15 classes of 200 entries give 3,000 entries; with 15 races that makes 45,000 result rows and
// 225 race rows.
constexpr int kClasses = 15, kEntriesPerClass = 200, kRaces = 15;

// Every file dialog returns the same path without asking, so saveAs and open use Gross.r47 in the
// bench folder.
class FixedDialogs : public kw::platform::FileDialogs {
public:
    std::string path;
    std::optional<std::string> openFile(const kw::platform::FileDialogRequest&) override { return path; }
    std::optional<std::string> saveFile(const kw::platform::FileDialogRequest&) override { return path; }
    std::optional<std::string> chooseFolder(const std::string&, const std::string&) override { return path; }
};

struct BigRegatta {
    // All BigRegatta objects share this one folder, and the constructor empties it.
    std::string folder = (fs::temp_directory_path() / "kw-bench-store").string();
    // Console messages are written into this stream instead of being shown.
    std::ostringstream log;
    kw::platform::ConsoleMessageBox messages{log};
    FixedDialogs dialogs;
    kw::platform::NoDesktop desktop;
    kw::platform::SystemClock clock;
    kw::platform::Platform platform{messages, dialogs, desktop, clock};
    kw::util::ErrorContext errors;
    FileCopier copier;
    DataModule dm;
    ClassParams params;
    RegattaFileGroup group{dm, params, platform, errors, copier};
    std::vector<std::string> keys;

    BigRegatta() {
        fs::remove_all(folder);
        fs::create_directories(folder);
        group.setRegattaFolder(folder);
        dialogs.path = folder + "/Gross.r47";
    }
    ~BigRegatta() {
        group.closeRegatta();
        fs::remove_all(folder);
    }

    // Runs in one bulk update: first each class with its 15 race rows, then the entries with their
    // results.
    void fill() {
        BulkUpdate bulk(dm);
        View& k = dm.view(ViewId::Klassen);
        View& s = dm.view(ViewId::SeSta);
        View& e = dm.view(ViewId::Ergeb);
        View& w = dm.view(ViewId::Wf);
        for (int c = 1; c <= kClasses; ++c) {
            k.insert();
            k.setInt("KlNr", c);
            k.setText("KlName", "Klasse " + std::to_string(c));
            k.setText("Msch_St", "2");
            k.post();
            for (int r = 1; r <= kRaces; ++r) {
                w.insert();
                w.setText("KlWf", klWfPrefix(c, r) + "G1");
                w.setText("KlNr", std::to_string(c));
                w.setText("WfNr", std::to_string(r));
                w.setText("WfArt", "Gültige Wf");
                w.post();
            }
        }
        for (int c = 1; c <= kClasses; ++c) {
            for (int i = 1; i <= kEntriesPerClass; ++i) {
                // The sail number is c * 1000 + i; for example, class 7, entry 12 gives "7012".
                // Because i is at most 200, no two entries share a number.
                std::string sailNumber = std::to_string(c * 1000 + i);
                std::string key = ssnrKey(sailNumber, "GER", c, 0);
                // Keys are stored in class order, so keys[0] to keys[199] belong to class 1.
                keys.push_back(key);
                s.insert();
                s.setText("SSNr", key);
                s.setText("Nat", "GER");
                s.setText("SNr", sailNumber);
                s.setText("StmName", "Segler " + sailNumber);
                s.setText("PKl", std::to_string(c));
                s.setInt("LNr", i);
                s.post();
                for (int r = 1; r <= kRaces; ++r) {
                    e.insert();
                    e.setText("SSNr", key);
                    e.setInt("Wfx", r);
                    e.setInt("Wf", r);
                    // The place (i + r) % 200 + 1 stays between 1 and 200; for example, i = 1, r =
                    // 1 gives 3, and i = 199, r = 1 gives 1.
                    e.setText("GesegRang", std::to_string((i + r) % kEntriesPerClass + 1));
                    e.setText("WfPkt", "12,0");
                    e.post();
                }
            }
        }
        bulk.commit();
        // The group is marked changed, so the following save has data to write.
        group.markChanged();
    }
};

// Built and saved on the first call and shared by all later benchmarks; whether it is open is
// carried over from one benchmark to the next.
BigRegatta& regatta() {
    static BigRegatta big;
    static bool made = false;
    if (!made) {
        made = true;
        big.group.newRegatta();
        big.fill();
        big.group.saveAs();
    }
    return big;
}

// Each iteration builds a new regatta in memory and marks it unchanged before its destructor
// closes it.
void BM_CreateAndPostRegatta(benchmark::State& state) {
    for (auto _ : state) {
        BigRegatta big;
        big.group.newRegatta();
        big.fill();
        benchmark::DoNotOptimize(big.dm.table(TableId::Ergeb).recordCount());
        big.group.markUnchanged();
    }
}
BENCHMARK(BM_CreateAndPostRegatta)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Save(benchmark::State& state) {
    BigRegatta& big = regatta();
    for (auto _ : state) {
        // Marking the group changed before each save means every iteration starts from a regatta
        // with changes.
        big.group.markChanged();
        if (!big.group.save()) state.SkipWithError("save failed");
    }
    state.counters["Ergeb"] = big.dm.table(TableId::Ergeb).recordCount();
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond)->Iterations(5);

// Closing is not timed; only openRegatta is measured.
void BM_CloseAndOpen(benchmark::State& state) {
    BigRegatta& big = regatta();
    for (auto _ : state) {
        state.PauseTiming();
        big.group.closeRegatta();
        state.ResumeTiming();
        if (!big.group.openRegatta()) state.SkipWithError("open failed");
    }
    state.counters["Segler"] = big.dm.table(TableId::Segler).recordCount();
}
BENCHMARK(BM_CloseAndOpen)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Close(benchmark::State& state) {
    BigRegatta& big = regatta();
    for (auto _ : state) {
        state.PauseTiming();
        // The regatta is reopened without timing when it is closed, so each timed closeRegatta has
        // an open regatta to close.
        if (!big.group.isOpen()) big.group.openRegatta();
        state.ResumeTiming();
        big.group.closeRegatta();
    }
    // Leaves the regatta open for the benchmarks after this one.
    big.group.openRegatta();
}
BENCHMARK(BM_Close)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LocateEntryByKey(benchmark::State& state) {
    BigRegatta& big = regatta();
    View& v = big.dm.view(ViewId::SeSta);
    // With a fixed seed every run draws the same 1,024 keys; i++ & 1023 cycles through them.
    std::mt19937 random(7);
    std::vector<std::vector<Value>> probes;
    for (int i = 0; i < 1024; ++i)
        probes.push_back({big.keys[random() % big.keys.size()]});
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(v.findKey(probes[i++ & 1023]));
}
BENCHMARK(BM_LocateEntryByKey);

void BM_LocateResultByKey(benchmark::State& state) {
    BigRegatta& big = regatta();
    View& v = big.dm.view(ViewId::Ergeb);
    std::mt19937 random(7);
    std::vector<std::vector<Value>> probes;
    for (int i = 0; i < 1024; ++i)
        probes.push_back({big.keys[random() % big.keys.size()], static_cast<int>(random() % kRaces + 1)});
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(v.findKey(probes[i++ & 1023]));
}
BENCHMARK(BM_LocateResultByKey);

void BM_LocateResultsOfEntry(benchmark::State& state) {
    BigRegatta& big = regatta();
    View& v = big.dm.view(ViewId::ErgDr);
    std::mt19937 random(7);
    std::vector<std::vector<Value>> probes;
    for (int i = 0; i < 1024; ++i)
        probes.push_back({big.keys[random() % big.keys.size()]});
    std::size_t i = 0;
    // Here the results are searched by the SSNr field alone, not by the full two-part key.
    for (auto _ : state)
        benchmark::DoNotOptimize(v.locate("SSNr", probes[i++ & 1023]));
}
BENCHMARK(BM_LocateResultsOfEntry);

void BM_WalkClassFiltered(benchmark::State& state) {
    BigRegatta& big = regatta();
    View& seg = big.dm.view(ViewId::Seg);
    // The filter is set once, outside the timed loop, so only walking the 200 entries of class 7
    // is timed; reading PKl makes every step load its record.
    filterClassEntries(seg, 7);
    const int pkl = seg.field("PKl");
    for (auto _ : state) {
        int n = 0;
        for (seg.first(); !seg.eof(); seg.next())
            n += seg.asInt(pkl);
        benchmark::DoNotOptimize(n);
    }
    state.counters["records"] = seg.recordCount();
}
BENCHMARK(BM_WalkClassFiltered)->Unit(benchmark::kMicrosecond);

void BM_FilterAndWalkClass(benchmark::State& state) {
    BigRegatta& big = regatta();
    View& seg = big.dm.view(ViewId::Seg);
    const int pkl = seg.field("PKl");
    int c = 1;
    for (auto _ : state) {
        // Filtering is timed too, and c cycles from 1 to 15 and back: c = 15 gives 15 % 15 + 1 =
        // 1.
        filterClassEntries(seg, c);
        c = c % kClasses + 1;
        int n = 0;
        for (seg.first(); !seg.eof(); seg.next())
            n += seg.asInt(pkl);
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_FilterAndWalkClass)->Unit(benchmark::kMicrosecond);

// One result typed and stored on its own, outside a bulk update: one commit that waits for the disk.
void BM_PostOneResult(benchmark::State& state) {
    BigRegatta& big = regatta();
    View& e = big.dm.view(ViewId::Ergeb);
    const int place = e.field("GesegRang");
    int round = 0;
    for (auto _ : state) {
        // round % 200 selects an entry of class 1, always at race 1.
        e.findKey({big.keys[static_cast<std::size_t>(round % kEntriesPerClass)], 1});
        e.edit();
        // The place cycles from 1 to 90.
        e.setText(place, std::to_string(round % 90 + 1));
        e.post();
        ++round;
    }
}
BENCHMARK(BM_PostOneResult)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_ScoringWriteBackOfOneClass(benchmark::State& state) {
    BigRegatta& big = regatta();
    View& e = big.dm.view(ViewId::Ergeb);
    const int points = e.field("WfPkt");
    int round = 0;
    for (auto _ : state) {
        BulkUpdate bulk(big.dm);
        // One bulk update per iteration covers the 200 entries of class 1 with 15 races each,
        // which is 3,000 edits committed together.
        for (int i = 0; i < kEntriesPerClass; ++i)
            for (int r = 1; r <= kRaces; ++r) {
                e.findKey({big.keys[static_cast<std::size_t>(i)], r});
                e.edit();
                // The points are written with a decimal comma, such as "7,0", and cycle from 0 to
                // 49.
                e.setText(points, std::to_string(round % 50) + ",0");
                e.post();
            }
        bulk.commit();
        ++round;
    }
}
BENCHMARK(BM_ScoringWriteBackOfOneClass)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
