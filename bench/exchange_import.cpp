// The import of a large regatta exchange file: reading the lines alone, and reading them into the
// tables of a regatta (one bulk transaction, as the import runs).
#include "exchange/ExchangeReader.h"
#include "exchange/StoreExchangeTarget.h"
#include "store/DataModule.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <string>

using namespace kw;

namespace {

// A line of the section: every field at its empty written form unless given.
std::string lineOf(exchange::Section section, const std::map<std::string_view, std::string>& given) {
    const auto& layout = exchange::sectionLayout(section);
    std::string line(layout.mark);
    for (const auto& field : layout.fields) {
        if (auto it = given.find(field.name); it != given.end())
            line += it->second;
        else if (field.mark == exchange::FieldMark::Logical)
            line += "N";
        else if (field.mark != exchange::FieldMark::Text)
            line += "0";
        line += ';';
    }
    return line + "\r\n";
}

std::string number(int n) {
    return std::to_string(n);
}

// 15 classes of `boats` entries each with 15 races: settings, classes, entries, extra crew, results
// and race protocols, Windows-1252 with CR LF.
std::string largeExchangeFile(int boats) {
    using exchange::Section;
    std::string out = lineOf(Section::Reg, {{"RegName", "Gro\xDFregatta"}, {"GrafikName", ",:"}});
    for (int k = 1; k <= 15; ++k)
        out += lineOf(Section::Kla, {{"KlNr", number(k)},
                                     {"KlName", "Klasse " + number(k)},
                                     {"Q_Fakt", "1,2"},
                                     {"KlHinweis", "Erste Zeile\r\nzweite Zeile"}});
    std::vector<std::string> keys;
    for (int k = 1; k <= 15; ++k)
        for (int b = 0; b < boats; ++b) {
            std::string snr = number(1000 + b);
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
    for (const auto& key : keys)
        out += lineOf(Section::Crw, {{"SSNr", key}});
    std::mt19937 random(7);
    for (const auto& key : keys)
        for (int race = 1; race <= 15; ++race)
            out += lineOf(Section::Er, {{"SSNr", key},
                                        {"Wfx", number(race)},
                                        {"Wf", number(race)},
                                        {"GesegRang", number(1 + static_cast<int>(random() % 40))}});
    for (int k = 1; k <= 15; ++k)
        for (int race = 1; race <= 15; ++race) {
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

struct NoTarget : exchange::ExchangeTarget {
    void store(const exchange::ParsedRecord&) override {}
};

void BM_ReadExchangeLines(benchmark::State& state) {
    std::string file = largeExchangeFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        NoTarget target;
        auto outcome = exchange::ExchangeReader(exchange::ValueCodec(',')).read(file, target);
        if (!outcome.completed) state.SkipWithError(outcome.detail.c_str());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}
BENCHMARK(BM_ReadExchangeLines)->Arg(40)->Unit(benchmark::kMillisecond);

void BM_ImportIntoRegatta(benchmark::State& state) {
    std::string file = largeExchangeFile(static_cast<int>(state.range(0)));
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "kw-bench-exchange-import";
    std::filesystem::create_directories(folder);
    for (auto _ : state) {
        state.PauseTiming();
        store::DataModule dm;
        for (store::TableId id : store::kRegattaTables) {
            dm.table(id).create((folder / (std::string("Bench") + store::fileLetter(id) + ".db")).string());
            for (store::View* view : dm.viewsOf(id))
                view->open();
        }
        state.ResumeTiming();
        store::BulkUpdate bulk(dm);
        exchange::StoreExchangeTarget target(dm, {});
        auto outcome = exchange::ExchangeReader(exchange::ValueCodec(',')).read(file, target);
        bulk.commit();
        if (!outcome.completed) state.SkipWithError(outcome.detail.c_str());
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ImportIntoRegatta)->Arg(40)->Unit(benchmark::kMillisecond);

} // namespace
