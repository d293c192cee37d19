// The whole path of a scoring run as the command line and the Start button take it: open the file
// group, load the class into the working model, run, write the results back, save, close. The
// argument is the number of boats of the one class (15 races); 999, the most a run takes, stands for
// the class of a thousand. Beside it, what reading the same group costs: open and close alone, and the
// exchange export (also of a class of 10,000 boats, which a run refuses). BM_SqliteReadAll is the floor
// under opening: SQLite alone reading every column of every row of the group's stored tables, each
// value looked at once and kept nowhere.
//
// Every scoring iteration starts from the group as imported (never scored), so each run writes all
// its results back; BM_ScoreVerbAgain scores a group whose stored results already are the run's.
//
//   bench_score_path --write-exchange N FILE.csv   writes the exchange file of the regatta and ends
//                                                  (bench/score_vs_export.sh uses it)

#include "cli/CliSession.h"
#include "cli/CommandLine.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "LargeClassExchange.h"

using namespace kw;
namespace fs = std::filesystem;

namespace {

// A file group made by import-csv, with a copy of its stored files as imported.
class ImportedGroup {
public:
    explicit ImportedGroup(int boats)
        : folder_(fs::temp_directory_path() / ("kw-bench-score-path-" + std::to_string(boats))) {
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "imported");
        const std::string csv = (folder_ / "Gross.csv").string();
        std::ofstream(csv, std::ios::binary) << bench::largeClassExchangeFile(boats);
        std::ostringstream out, err;
        if (cli::runCommandLine({"import-csv", csv, group()}, out, err) != cli::kExitDone)
            throw std::runtime_error("import-csv failed: " + err.str());
        for (const auto& file : fs::directory_iterator(folder_))
            if (file.is_regular_file() && file.path().stem() == "Gross" && file.path().extension() != ".csv")
                fs::copy_file(file.path(), folder_ / "imported" / file.path().filename());
    }
    ~ImportedGroup() {
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    ImportedGroup(const ImportedGroup&) = delete;
    ImportedGroup& operator=(const ImportedGroup&) = delete;

    std::string group() const { return (folder_ / "Gross.r47").string(); }
    fs::path importedFolder() const { return folder_ / "imported"; }
    std::string exportFile() const { return (folder_ / "Export.csv").string(); }

    // The stored files as they were imported.
    void restore() const {
        for (const auto& file : fs::directory_iterator(folder_ / "imported"))
            fs::copy_file(file.path(), folder_ / file.path().filename(),
                          fs::copy_options::overwrite_existing);
    }

private:
    fs::path folder_;
};

ImportedGroup& groupOf(int boats) {
    static std::map<int, std::unique_ptr<ImportedGroup>> groups;
    auto& group = groups[boats];
    if (!group) group = std::make_unique<ImportedGroup>(boats);
    return *group;
}

const std::vector<std::string> kAllRaces{"--races", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15", "--discards", "2"};

bool run(benchmark::State& state, std::vector<std::string> args) {
    std::ostringstream out, err;
    if (cli::runCommandLine(args, out, err) == cli::kExitDone) return true;
    state.SkipWithError(("kielwasser-cli " + args.front() + " failed: " + err.str()).c_str());
    return false;
}

std::vector<std::string> scoreArgs(const ImportedGroup& group) {
    std::vector<std::string> args{"score", group.group(), "--class", "1"};
    args.insert(args.end(), kAllRaces.begin(), kAllRaces.end());
    return args;
}

void BM_ScoreVerb(benchmark::State& state) {
    const int boats = int(state.range(0));
    const ImportedGroup& group = groupOf(boats);
    for (auto _ : state) {
        state.PauseTiming();
        group.restore();
        state.ResumeTiming();
        if (!run(state, scoreArgs(group))) break;
    }
    state.counters["boats"] = boats;
}
BENCHMARK(BM_ScoreVerb)->Arg(999)->Unit(benchmark::kMillisecond);

void BM_ScoreVerbAgain(benchmark::State& state) {
    const int boats = int(state.range(0));
    const ImportedGroup& group = groupOf(boats);
    group.restore();
    run(state, scoreArgs(group));
    for (auto _ : state)
        if (!run(state, scoreArgs(group))) break;
    state.counters["boats"] = boats;
}
BENCHMARK(BM_ScoreVerbAgain)->Arg(999)->Unit(benchmark::kMillisecond);

void BM_ExportCsvVerb(benchmark::State& state) {
    const int boats = int(state.range(0));
    const ImportedGroup& group = groupOf(boats);
    group.restore();
    for (auto _ : state)
        if (!run(state, {"export-csv", group.group(), group.exportFile()})) break;
    state.counters["boats"] = boats;
}
BENCHMARK(BM_ExportCsvVerb)->Arg(999)->Arg(10000)->Unit(benchmark::kMillisecond);

// Opening the group (stored files to working tables, records loaded, views prepared) and closing it.
void BM_OpenAndClose(benchmark::State& state) {
    const int boats = int(state.range(0));
    const ImportedGroup& group = groupOf(boats);
    group.restore();
    std::ostringstream err;
    for (auto _ : state) {
        cli::CliSession session(err);
        session.dialogs.preset(group.group());
        if (!session.files.openRegatta()) {
            state.SkipWithError("open failed");
            break;
        }
        session.discardRegatta();
    }
    state.counters["boats"] = boats;
}
BENCHMARK(BM_OpenAndClose)->Arg(999)->Arg(10000)->Unit(benchmark::kMillisecond);

// Every value of every table file of the group as imported, read through SQLite and looked at once:
// what reading costs before the program keeps anything.
void BM_SqliteReadAll(benchmark::State& state) {
    const int boats = int(state.range(0));
    const ImportedGroup& group = groupOf(boats);
    std::vector<std::string> files;
    for (const auto& file : fs::directory_iterator(group.importedFolder()))
        files.push_back(file.path().string());
    std::int64_t rows = 0, textBytes = 0;
    for (auto _ : state) {
        for (const std::string& file : files) {
            sqlite3* db = nullptr;
            if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) !=
                SQLITE_OK) {
                sqlite3_close(db);
                state.SkipWithError(("cannot open " + file).c_str());
                return;
            }
            sqlite3_stmt* tables = nullptr;
            sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &tables, nullptr);
            while (tables && sqlite3_step(tables) == SQLITE_ROW) {
                const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(tables, 0));
                sqlite3_stmt* st = nullptr;
                sqlite3_prepare_v2(db, ("SELECT rowid, * FROM \"" + name + "\" ORDER BY rowid").c_str(), -1, &st,
                                   nullptr);
                const int columns = sqlite3_column_count(st);
                while (sqlite3_step(st) == SQLITE_ROW) {
                    ++rows;
                    for (int c = 0; c < columns; ++c) {
                        sqlite3_value* value = sqlite3_column_value(st, c);
                        if (sqlite3_value_type(value) == SQLITE_TEXT) textBytes += sqlite3_value_bytes(value);
                    }
                }
                sqlite3_finalize(st);
            }
            sqlite3_finalize(tables);
            sqlite3_close(db);
        }
    }
    benchmark::DoNotOptimize(textBytes);
    state.counters["boats"] = boats;
    state.counters["rows"] = benchmark::Counter(double(rows), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SqliteReadAll)->Arg(999)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "--write-exchange") == 0) {
        if (argc != 4 || std::atoi(argv[2]) < 1) {
            std::cerr << "usage: bench_score_path --write-exchange BOATS FILE.csv\n";
            return 2;
        }
        std::ofstream file(argv[3], std::ios::binary);
        file << bench::largeClassExchangeFile(std::atoi(argv[2]));
        return file.flush() ? 0 : 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
