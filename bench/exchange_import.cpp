// The import of a large regatta exchange file: reading the lines alone, reading them into the tables
// of a regatta with the record rules installed (one bulk transaction, as the import runs), and the
// whole command-line import into a new file group. The argument is the number of boats, spread over
// 15 classes, each with 15 races.
#include "cli/CommandLine.h"
#include "exchange/ExchangeReader.h"
#include "exchange/StoreExchangeTarget.h"
#include "platform/MessageBox.h"
#include "store/ClassParams.h"
#include "store/DataModule.h"
#include "store/RecordRules.h"
#include "util/ErrorContext.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>

using namespace kw;

namespace {

// A line of the section: every field at its empty written form unless given.
std::string lineOf(exchange::Section section, const std::map<std::string_view, std::string>& given) {
    // The layout supplies the section's line mark and its fields in written order, and every field
    // is closed by a semicolon. A line with fields a, b and c thus reads mark, "a;b;c;" and then
    // CR LF. A missing field is written as "N" if it is logical, as "0" if it is neither logical
    // nor text, and as nothing if it is text.
    const auto& layout = exchange::sectionLayout(section);
    std::string line(layout.mark);
    for (const auto& field : layout.fields) {
        // A given value is written as it stands and takes the place of the default; names in
        // `given` that the layout lacks are never written.
        if (auto it = given.find(field.name); it != given.end())
            line += it->second;
        else if (field.mark == exchange::FieldMark::Logical)
            line += "N";
        else if (field.mark != exchange::FieldMark::Text)
            line += "0";
        // The separator follows the last field as well, so every line ends in ";" just before CR
        // LF.
        line += ';';
    }
    return line + "\r\n";
}

std::string number(int n) {
    return std::to_string(n);
}

// `boats` entries spread over 15 classes, each with 15 races: settings, classes, entries, extra crew,
// results and race protocols, Windows-1252 with CR LF.
std::string largeExchangeFile(int boats) {
    using exchange::Section;
    // Only the regatta name, holding the Windows-1252 byte for ß, and the picture name are given;
    // every other setting keeps its empty form.
    std::string out = lineOf(Section::Reg, {{"RegName", "Gro\xDFregatta"}, {"GrafikName", ",:"}});
    // Each class note carries a CR LF inside its value, so the file has line breaks within a
    // field, not only at line ends.
    for (int k = 1; k <= 15; ++k)
        out += lineOf(Section::Kla, {{"KlNr", number(k)},
                                     {"KlName", "Klasse " + number(k)},
                                     {"Q_Fakt", "1,2"},
                                     {"KlHinweis", "Erste Zeile\r\nzweite Zeile"}});
    // Each entry key is kept in the order it was written, and the crew and result lines below
    // refer only to these keys.
    std::vector<std::string> keys;
    // The first boats % 15 classes take one boat more. With 1000 boats, 1000 / 15 = 66 and 1000 %
    // 15 = 10, so classes 1 to 10 get 67 boats and classes 11 to 15 get 66, and 10·67 + 5·66 =
    // 1000.
    for (int k = 1; k <= 15; ++k)
        for (int b = 0; b < boats / 15 + (k <= boats % 15 ? 1 : 0); ++b) {
            std::string snr = number(1000 + b);
            // The key is "00", the sail number right-aligned in ten characters, "GER&&&", the
            // two-digit class number and "00". Class 3, boat 0 gives "00", six spaces, then
            // "1000GER&&&0300". Sail numbers repeat from class to class, so only the class digits
            // keep the keys apart.
            std::string key = "00" + std::string(10 - snr.size(), ' ') + snr + "GER&&&" +
                              (k < 10 ? "0" : "") + number(k) + "00";
            keys.push_back(key);
            out += lineOf(Section::Seg, {{"SSNr", key},
                                         {"LNr", number(b + 1)},
                                         {"SNr", snr},
                                         {"Nat", "GER"},
                                         {"StmName", "M\xFCller"},
                                         {"StmVName", "J\xF6rg"},
                                         {"PKl", number(k)},
                                         {"StGeld", "25,5"},
                                         {"AnzZFP", "1"}});
        }
    // Each entry gets one crew line with only its key set, to match the "1" in AnzZFP.
    for (const auto& key : keys)
        out += lineOf(Section::Crw, {{"SSNr", key}});
    // The fixed seed makes the places, and so the file, the same on every run.
    std::mt19937 random(7);
    // Each race draws places from 1 to 40, so a class of 66 or 67 boats always repeats places
    // within a race.
    for (const auto& key : keys)
        for (int race = 1; race <= 15; ++race)
            out += lineOf(Section::Er, {{"SSNr", key},
                                        {"Wfx", number(race)},
                                        {"Wf", number(race)},
                                        {"GesegRang", number(1 + static_cast<int>(random() % 40))}});
    for (int k = 1; k <= 15; ++k)
        for (int race = 1; race <= 15; ++race) {
            // Eight bytes hold the seven characters and the terminator. Class 12, race 3 gives
            // "1203G1", and with class and race at most 15 the text always fits.
            char klwf[8];
            std::snprintf(klwf, sizeof klwf, "%02d%02dG1", k, race);
            out += lineOf(Section::WfP, {{"KlWf", klwf},
                                         {"KlNr", number(k)},
                                         {"WfNr", number(race)},
                                         {"WfArt", "G\xFCltige Wf"},
                                         {"WfStart", "10:00"}});
        }
    return out;
}

// Every parsed record is dropped, so this benchmark times only the reading and parsing of the
// lines.
struct NoTarget : exchange::ExchangeTarget {
    void store(const exchange::ParsedRecord&) override {}
};

void BM_ReadExchangeLines(benchmark::State& state) {
    std::string file = largeExchangeFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // A new target and reader are made in each iteration, so nothing carries over from one
        // iteration to the next.
        NoTarget target;
        auto outcome = exchange::ExchangeReader(exchange::ValueCodec(',')).read(file, target);
        if (!outcome.completed) state.SkipWithError(outcome.detail.c_str());
    }
    // The reported rate comes from iterations times file size.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}
BENCHMARK(BM_ReadExchangeLines)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Answers Ok to every message without showing or counting it.
struct QuietMessages : platform::MessageBox {
    platform::Answer show(platform::MsgKind, const std::string&, platform::Buttons) override {
        return platform::Answer::Ok;
    }
};

void BM_ImportIntoRegatta(benchmark::State& state) {
    std::string file = largeExchangeFile(static_cast<int>(state.range(0)));
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "kw-bench-exchange-import";
    std::filesystem::create_directories(folder);
    for (auto _ : state) {
        // Making the tables, opening their views and installing the rules happen outside the
        // timing. Only the import itself is measured: the switch, the bulk update, the read and
        // the commit.
        state.PauseTiming();
        store::DataModule dm;
        store::ClassParams params;
        util::ErrorContext errors;
        QuietMessages messages;
        store::RecordRules rules(dm, params, messages, errors);
        for (store::TableId id : store::kRegattaTables) {
            // Every iteration creates the same file names in the one folder.
            dm.table(id).create((folder / (std::string("Bench") + store::fileLetter(id) + ".db")).string());
            for (store::View* view : dm.viewsOf(id))
                view->open();
        }
        rules.install();
        state.ResumeTiming();
        // importRunning is switched through this object, which lives until the end of the
        // iteration.
        store::ScopedSwitch importing(rules.state().importRunning);
        store::BulkUpdate bulk(dm);
        exchange::ReadOutcome outcome;
        {
            // The inner scope ends the target before the bulk commit. The rebuild callback
            // captures `rules` by reference, and `rules` lives longer than the target.
            exchange::StoreExchangeTarget target(dm, [&rules] { rules.classParamsRebuild().rebuild(); });
            outcome = exchange::ExchangeReader(exchange::ValueCodec(',')).read(file, target);
        }
        bulk.commit();
        // A read that did not complete is still committed first and only then reported.
        if (!outcome.completed) state.SkipWithError(outcome.detail.c_str());
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ImportIntoRegatta)->Arg(1000)->Arg(2000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond);

// kielwasser-cli import-csv: a new regatta, the import, and the file group saved.
void BM_ImportCsvVerb(benchmark::State& state) {
    // The CSV file is written once, in binary mode so the CR LF bytes stay as they are. Every
    // iteration then imports it into the same group path.
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "kw-bench-import-csv";
    std::filesystem::create_directories(folder);
    std::string csv = (folder / "Gross.csv").string();
    std::ofstream(csv, std::ios::binary) << largeExchangeFile(static_cast<int>(state.range(0)));
    std::string group = (folder / "Gross.r47").string();
    for (auto _ : state) {
        std::ostringstream out, err;
        // Any exit code other than kExitDone fails the run with the text of the error stream.
        if (cli::runCommandLine({"import-csv", csv, group, "--force"}, out, err) != cli::kExitDone)
            state.SkipWithError(err.str().c_str());
    }
    std::filesystem::remove_all(folder);
}
// Each size runs exactly once.
BENCHMARK(BM_ImportCsvVerb)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
