// The master files at the size of a national federation: a sailor master of 20,000 sailors and a
// club file of 3,000 clubs, with a boat-type file of 600 types. Measures opening them (with the
// format test), the club and boat-type lookups of the entry form, and taking 1,000 sailors from the
// sailor master into a regatta.

#include "masterdata/MasterData.h"
#include "platform/ConsolePlatform.h"
#include "store/ClassParams.h"
#include "store/Keys.h"
#include "store/RecordRules.h"
#include "store/TableRows.h"
#include "util/ErrorContext.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>

namespace {

using namespace kw;
using namespace kw::masterdata;
using store::TableId;
using store::ViewId;
namespace fs = std::filesystem;

// 20,000 / 1,000 gives every 20th sailor for the transfer.
constexpr int kSailors = 20000, kClubs = 3000, kBoatTypes = 600, kTransferred = 1000;

// Clubs 0 and 1 give "C0" and clubs 2 and 3 give "C1", so 3,000 clubs share 1,500 abbreviations.
std::string clubAbbreviation(int i) {
    // About two clubs per abbreviation, as in a federation's list.
    return "C" + std::to_string(i / 2);
}

// One instance serves every benchmark. Members start in declaration order, so messages, platform,
// dm and params all exist before rules and master, which are built from them.
struct Installation {
    std::string folder = (fs::temp_directory_path() / "kw-bench-masterdata").string();
    std::ostringstream log;
    // Messages are written into `log`, so none reaches the console.
    platform::ConsoleMessageBox messages{log};
    platform::NoDesktop desktop;
    platform::SystemClock clock;
    // Every dialog returns no path.
    struct NoDialogs : platform::FileDialogs {
        std::optional<std::string> openFile(const platform::FileDialogRequest&) override { return {}; }
        std::optional<std::string> saveFile(const platform::FileDialogRequest&) override { return {}; }
        std::optional<std::string> chooseFolder(const std::string&, const std::string&) override {
            return {};
        }
    } dialogs;
    platform::Platform platform{messages, dialogs, desktop, clock};
    util::ErrorContext errors;
    store::DataModule dm{store::WriteSafety::Fast};
    store::ClassParams params;
    store::RecordRules rules{dm, params, messages, errors};
    MasterData master{dm, platform, errors, rules};

    std::string file(const char* name) const { return folder + "/" + name; }

    // The folder is wiped and the rules are installed before the three master files are written.
    // Each file is closed after writing.
    Installation() {
        fs::remove_all(folder);
        fs::create_directories(folder);
        rules.install();
        // Sailor 3005 gets club index 3005 % 3000 = 5, which is "C2", and boat type 3005 % 600 =
        // 5, which is "Typ 5". Every club and type a sailor names is therefore in the other files.
        writeTable(TableId::Stamm, "Stamm.db", kSailors, [](store::TableRows& t, store::Record& r, int i) {
            const std::string name = "Name" + std::to_string(i), first = "Vorname" + std::to_string(i % 97);
            const std::string sail = std::to_string(10000 + i);
            t.set(r, "IndName", store::indName(name, first));
            t.set(r, "StmName", name);
            t.set(r, "StmVName", first);
            t.set(r, "SNr", sail);
            t.set(r, "SSNr", store::stammSsnr(sail));
            t.set(r, "Nat", std::string("GER"));
            t.set(r, "StmClub", clubAbbreviation(i % kClubs));
            t.set(r, "Boot", "Typ " + std::to_string(i % kBoatTypes));
            t.set(r, "Ystck", std::string("105"));
        });
        writeTable(TableId::Clubs, "Clubs.db", kClubs, [](store::TableRows& t, store::Record& r, int i) {
            // The two clubs that share an abbreviation get index numbers 1 and 2. Only the second
            // of each pair carries the "#Stammverein" remark.
            t.set(r, "ClubIndex", store::clubIndex(clubAbbreviation(i), i % 2 + 1));
            t.set(r, "Club", clubAbbreviation(i));
            t.set(r, "DSVNr", std::to_string(10000 + i));
            t.set(r, "ClubName", "Segelclub Nummer " + std::to_string(i));
            t.set(r, "Bemerkung", std::string(i % 2 ? "#Stammverein" : ""));
        });
        writeTable(TableId::Boote, "Boote.db", kBoatTypes, [](store::TableRows& t, store::Record& r, int i) {
            const std::string type = "Typ " + std::to_string(i);
            t.set(r, "BootIndex", store::bootIndex(type, 1));
            t.set(r, "Aktiv", std::string("x"));
            t.set(r, "Boot", type);
            // Yst runs from 80 to 179, and Ystick holds the same number as text.
            t.set(r, "Yst", 80 + i % 100);
            t.set(r, "Ystick", std::to_string(80 + i % 100));
        });
    }
    // As a function-local static, this runs at program exit. The master files and regatta tables
    // are closed before the folder goes.
    ~Installation() {
        master.files.closeAll();
        for (TableId id : store::kRegattaTables)
            dm.table(id).close();
        fs::remove_all(folder);
    }

    // Each table is filled inside one bulk section and then closed, so the benchmarks open the
    // files themselves.
    template <typename Fill> void writeTable(TableId id, const char* name, int count, Fill fill) {
        store::Table& table = dm.table(id);
        table.create(file(name));
        store::TableRows rows(table);
        table.beginBulk();
        for (int i = 0; i < count; ++i) {
            store::Record r = rows.emptyRecord();
            fill(rows, r, i);
            rows.insert(r);
        }
        table.endBulk();
        table.close();
    }

    // An empty regatta: the six tables, their views open.
    void newRegatta() {
        // The regatta files are named "R" plus the layout name, in the same folder as the master
        // files. Each call creates them again.
        for (TableId id : store::kRegattaTables)
            dm.table(id).create(file((std::string("R") + store::layoutOf(id).name() + ".db").c_str()));
        for (ViewId id :
             {ViewId::Regatta, ViewId::Klassen, ViewId::Segler, ViewId::SeSta, ViewId::Ergeb, ViewId::Crew})
            dm.view(id).open();
    }
};

// Built on the first benchmark that asks for it and then reused by all the others.
Installation& installation() {
    static Installation i;
    return i;
}

void BM_OpenSailorMaster(benchmark::State& state) {
    Installation& in = installation();
    for (auto _ : state) {
        if (!in.master.files.openFile(MasterKind::Stamm, in.file("Stamm.db")))
            state.SkipWithError("not opened");
        // Only the opening is timed, and the close is left out.
        state.PauseTiming();
        in.master.files.close(MasterKind::Stamm);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenSailorMaster)->Unit(benchmark::kMillisecond);

void BM_OpenClubFile(benchmark::State& state) {
    Installation& in = installation();
    for (auto _ : state) {
        if (!in.master.files.openFile(MasterKind::Clubs, in.file("Clubs.db")))
            state.SkipWithError("not opened");
        state.PauseTiming();
        in.master.files.close(MasterKind::Clubs);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenClubFile)->Unit(benchmark::kMillisecond);

void BM_ClubLookup(benchmark::State& state) {
    Installation& in = installation();
    in.master.files.openFile(MasterKind::Clubs, in.file("Clubs.db"));
    in.master.clubs.lookUpClub("C0"); // the lookup's index is built once after a change
    int i = 0;
    for (auto _ : state) {
        // The lookups go to clubs 7, 14, 21 and so on, modulo 3,000, so the first goes to "C3" and
        // the second to "C7".
        const LookupResult r = in.master.clubs.lookUpClub(clubAbbreviation((i += 7) % kClubs));
        benchmark::DoNotOptimize(r);
        if (!r.found()) state.SkipWithError("club not found");
    }
    in.master.files.close(MasterKind::Clubs);
}
BENCHMARK(BM_ClubLookup)->Unit(benchmark::kMicrosecond);

void BM_BoatTypeLookup(benchmark::State& state) {
    Installation& in = installation();
    in.master.files.openFile(MasterKind::Boote, in.file("Boote.db"));
    // A first lookup before the loop, as in the club benchmark.
    in.master.boats.lookUpBoat("Typ 0", true);
    int i = 0;
    for (auto _ : state) {
        const LookupResult r =
            in.master.boats.lookUpBoat("Typ " + std::to_string((i += 7) % kBoatTypes), true);
        benchmark::DoNotOptimize(r);
        if (!r.found()) state.SkipWithError("boat type not found");
    }
    in.master.files.close(MasterKind::Boote);
}
BENCHMARK(BM_BoatTypeLookup)->Unit(benchmark::kMicrosecond);

void BM_TransferThousandSailors(benchmark::State& state) {
    Installation& in = installation();
    in.master.files.openFile(MasterKind::Stamm, in.file("Stamm.db"));
    std::vector<int> rows;
    for (int i = 0; i < kTransferred; ++i)
        rows.push_back(i * (kSailors / kTransferred));
    for (auto _ : state) {
        state.PauseTiming();
        // A new empty regatta is made outside the timing, so each transfer starts with no entries.
        in.newRegatta();
        state.ResumeTiming();
        const int moved = in.master.transfers.stammRowsToEntries(rows).taken;
        // The run fails unless the transfer reports exactly 1,000 sailors taken.
        if (moved != kTransferred) state.SkipWithError("not every sailor was taken");
    }
    in.master.files.close(MasterKind::Stamm);
}
// Only three runs are made.
BENCHMARK(BM_TransferThousandSailors)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
