// Finishing-order entry of a large race through the results page: 500 boats of a place class recorded
// one after the other by typing their sail numbers into the search field. Every recording stores the
// boat (place and position number) and mirrors its result into the race's result table, on table
// files in a temporary folder. The argument is the write safety of the tables: 0 Fast (no waiting for
// the disk, as the tests use it), 1 Durable (every commit synced), 2 Working (as the desktop program
// writes its working tables: every commit in the write-ahead log, which survives a killed program).

#include "entry/TSheetErgebnisse.h"
#include "platform/MessageBox.h"
#include "store/ClassParams.h"
#include "store/DataModule.h"
#include "store/EntryCount.h"
#include "store/Keys.h"
#include "store/RecordRules.h"
#include "util/ErrorContext.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

using namespace kw;

namespace {

constexpr int kBoats = 500;

class SilentMessages : public platform::MessageBox {
public:
    platform::Answer show(platform::MsgKind, const std::string&, platform::Buttons) override {
        ++shown;
        return platform::Answer::Yes;
    }
    int shown = 0;
};

struct Links : store::EntryWindowLinks {
    entry::TSheetErgebnisse* page = nullptr;
    bool runPendingResultFieldChecks(store::View&) override { return page->runPendingResultFieldChecks(); }
};

// An open regatta with one place class of kBoats entries and the results page in finishing-order
// mode for race 1.
struct Regatta {
    std::filesystem::path dir;
    store::DataModule dm;
    store::ClassParams params;
    SilentMessages messages;
    util::ErrorContext errors;
    store::RecordRules rules{dm, params, messages, errors};
    Links links;
    entry::TSheetErgebnisse page{dm, params, messages, rules.state(), errors};

    Regatta(const std::filesystem::path& folder, store::WriteSafety safety) : dir(folder), dm(safety) {
        std::filesystem::create_directories(dir);
        for (store::TableId id : store::kRegattaTables)
            dm.table(id).create((dir / (std::string("T") + store::layoutOf(id).name() + ".db")).string());
        for (int v = 0; v < store::kViewCount; ++v) {
            const auto id = static_cast<store::ViewId>(v);
            if (store::DataModule::tableOf(id) <= store::TableId::Crew) dm.view(id).open();
        }
        links.page = &page;
        rules.setPageLinks(links);
        rules.install();
        fill();
        store::recountEntries(dm, &params);
        rules.classParamsRebuild().rebuild();
        page.regattaOpened();
        type(page.EdErgKlNr, "1");
        type(page.EdErgWfNr, "1");
        page.BtnZieleinlauf.click();
    }
    ~Regatta() {
        for (store::TableId id : store::kRegattaTables)
            dm.table(id).close();
        std::filesystem::remove_all(dir);
    }
    void fill() {
        store::BulkUpdate bulk(dm);
        store::View& k = dm.view(store::ViewId::Klassen);
        k.insert();
        k.setInt("KlNr", 1);
        k.post();
        k.edit();
        k.setText("Kl_Art", "P");
        k.setText("Erg_Art", "R");
        k.post();
        store::View& s = dm.view(store::ViewId::Segler);
        for (int i = 1; i <= kBoats; ++i) {
            s.insert();
            s.setText("SSNr", store::ssnrKey(std::to_string(1000 + i), "GER", 1, 0));
            s.setText("SNr", std::to_string(1000 + i));
            s.setText("Nat", "GER");
            s.setText("PKl", "1");
            s.post();
        }
        bulk.commit();
    }
    static void type(page::Edit& edit, const std::string& text) {
        edit.viewFocusChanged(true);
        edit.viewTextEdited(text);
        edit.viewFocusChanged(false);
    }
};

void BM_RecordFinishers(benchmark::State& state) {
    const store::WriteSafety safeties[] = {store::WriteSafety::Fast, store::WriteSafety::Durable,
                                           store::WriteSafety::Working};
    const auto safety = safeties[state.range(0)];
    const auto folder = std::filesystem::temp_directory_path() / "kw_bench_results";
    std::int64_t boats = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto regatta = std::make_unique<Regatta>(folder, safety);
        state.ResumeTiming();
        // In reverse order of the candidate list, so that each search walks it to the end.
        for (int i = kBoats; i >= 1; --i)
            Regatta::type(regatta->page.EdSuchSNr, std::to_string(1000 + i));
        state.PauseTiming();
        if (regatta->dm.table(store::TableId::Ergeb).recordCount() != kBoats || regatta->messages.shown != 0)
            state.SkipWithError("not every boat was recorded");
        boats += kBoats;
        regatta.reset();
        state.ResumeTiming();
    }
    state.counters["boats"] = benchmark::Counter(static_cast<double>(boats));
    state.counters["per_boat"] = benchmark::Counter(
        static_cast<double>(boats), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RecordFinishers)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->ArgNames({"safety"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

} // namespace
