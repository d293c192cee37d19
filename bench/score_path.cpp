// The whole path of a scoring run as the command line and the Start button take it: open the file
// group, load the class into the working model, run, write the results back, save, close. The
// argument is the number of boats of the one class (15 races); 999, the most a run takes, stands for
// the class of a thousand. Beside it, what reading the same group costs: open and close alone, and the
// exchange export (also of a class of 10,000 boats, which a run refuses). BM_SqliteReadAll is the floor
// under opening: SQLite alone reading every column of every row of the group's stored tables, each
// value looked at once and kept nowhere; BM_SqliteRewriteResults the floor under writing back: SQLite
// alone rewriting every result row with one field changed, as a run of a never scored class does.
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

#include <array>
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
            sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &tables,
                               nullptr);
            while (tables && sqlite3_step(tables) == SQLITE_ROW) {
                const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(tables, 0));
                sqlite3_stmt* st = nullptr;
                sqlite3_prepare_v2(db, ("SELECT rowid, * FROM \"" + name + "\" ORDER BY rowid").c_str(), -1,
                                   &st, nullptr);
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

// The table file of the group as imported that holds the table of that name.
std::string importedTableFile(const ImportedGroup& group, const std::string& table) {
    for (const auto& file : fs::directory_iterator(group.importedFolder())) {
        sqlite3* db = nullptr;
        sqlite3_stmt* st = nullptr;
        bool holds = false;
        if (sqlite3_open_v2(file.path().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?", -1, &st,
                               nullptr) == SQLITE_OK) {
            sqlite3_bind_text(st, 1, table.c_str(), -1, SQLITE_TRANSIENT);
            holds = sqlite3_step(st) == SQLITE_ROW;
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
        if (holds) return file.path().string();
    }
    return {};
}

// Binds a value as the table store does: a text where it is, without a copy.
void bindHeld(sqlite3_stmt* st, int parameter, sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_TEXT:
        sqlite3_bind_text(st, parameter, reinterpret_cast<const char*>(sqlite3_value_text(v)),
                          sqlite3_value_bytes(v), SQLITE_STATIC);
        break;
    case SQLITE_INTEGER:
        sqlite3_bind_int64(st, parameter, sqlite3_value_int64(v));
        break;
    case SQLITE_FLOAT:
        sqlite3_bind_double(st, parameter, sqlite3_value_double(v));
        break;
    default:
        sqlite3_bind_null(st, parameter);
    }
}

// Every result row rewritten with its points changed, sixteen rows a statement in one transaction, into
// a copy of the stored result file kept in its write-ahead log: the way the table store writes back.
void BM_SqliteRewriteResults(benchmark::State& state) {
    const int boats = int(state.range(0));
    const ImportedGroup& group = groupOf(boats);
    const std::string source = importedTableFile(group, "Ergeb");
    const std::string copy = (fs::temp_directory_path() / "kw-bench-rewrite-results.db").string();
    constexpr int kBatch = 16;
    const std::array<std::string_view, 4> kPoints{"1", "12,5", "33", "1000"};
    std::int64_t rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (const char* side : {"", "-wal", "-shm"})
            fs::remove(copy + side);
        fs::copy_file(source, copy);
        sqlite3* db = nullptr;
        sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        sqlite3_exec(db, "PRAGMA synchronous=OFF; PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        // The rows as the program holds them before the write: every value copied out of the file.
        std::vector<std::vector<sqlite3_value*>> held;
        sqlite3_stmt* read = nullptr;
        sqlite3_prepare_v2(db, "SELECT rowid, * FROM Ergeb ORDER BY rowid", -1, &read, nullptr);
        const int columns = sqlite3_column_count(read);
        int points = -1;
        for (int c = 0; c < columns; ++c)
            if (std::strcmp(sqlite3_column_name(read, c), "WfPkt") == 0) points = c;
        std::string sql = "INSERT OR REPLACE INTO Ergeb (rowid";
        std::string values = "(?";
        for (int c = 1; c < columns; ++c) {
            sql += std::string(", \"") + sqlite3_column_name(read, c) + "\"";
            values += ", ?";
        }
        while (sqlite3_step(read) == SQLITE_ROW) {
            auto& row = held.emplace_back();
            for (int c = 0; c < columns; ++c)
                row.push_back(sqlite3_value_dup(sqlite3_column_value(read, c)));
        }
        sqlite3_finalize(read);
        sql += ") VALUES ";
        for (int k = 0; k < kBatch; ++k)
            sql += (k ? ", " : "") + values + ")";
        sqlite3_stmt* write = nullptr;
        if (points < 0 || sqlite3_prepare_v2(db, sql.c_str(), -1, &write, nullptr) != SQLITE_OK) {
            state.SkipWithError(sqlite3_errmsg(db));
            break;
        }
        const std::size_t whole = held.size() / kBatch * kBatch;
        state.ResumeTiming();

        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (std::size_t r = 0; r < whole; ++r) {
            const int first = int(r % kBatch) * columns;
            for (int c = 0; c < columns; ++c) {
                if (c == points)
                    sqlite3_bind_text(write, first + c + 1, kPoints[r % kPoints.size()].data(),
                                      int(kPoints[r % kPoints.size()].size()), SQLITE_STATIC);
                else
                    bindHeld(write, first + c + 1, held[r][std::size_t(c)]);
            }
            if ((r + 1) % kBatch == 0) {
                sqlite3_step(write);
                sqlite3_reset(write);
            }
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        rows += std::int64_t(whole);

        state.PauseTiming();
        sqlite3_finalize(write);
        for (auto& row : held)
            for (sqlite3_value* v : row)
                sqlite3_value_free(v);
        sqlite3_close(db);
        state.ResumeTiming();
    }
    for (const char* side : {"", "-wal", "-shm"})
        fs::remove(copy + side);
    state.counters["boats"] = boats;
    state.counters["rows"] = benchmark::Counter(double(rows), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SqliteRewriteResults)->Arg(999)->Unit(benchmark::kMillisecond);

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
