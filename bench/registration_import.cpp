// The registration import of a long list into a regatta that already holds half of it: 2,000
// registrations in the layout of the registration service's download, of which the first 1,000 are
// entered already (they are found and updated) and the other 1,000 are added, with the record rules
// installed as in the program. Working tables as the program keeps them (no sync per post).
#include "exchange/RegistrationImport.h"
#include "platform/MessageBox.h"
#include "store/ClassParams.h"
#include "store/DataModule.h"
#include "store/RecordRules.h"
#include "store/TableRows.h"
#include "util/ErrorContext.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

using namespace kw;

namespace {

struct QuietMessages : platform::MessageBox {
    platform::Answer show(platform::MsgKind, const std::string&, platform::Buttons) override {
        return platform::Answer::Ok;
    }
};

// Registration lines 0 .. count-1: five classes, a third without class, every tenth foreign.
std::string registrations(int from, int count) {
    std::string out = "#Klasse;Nation;Segel-Nr;Bootsname;Name;Vorname;Geburtsdatum;Verein;DSV-Nr\r\n";
    for (int i = from; i < from + count; ++i) {
        const std::string cls = i % 3 == 0 ? "" : std::to_string(1 + i % 5);
        const std::string nat = i % 10 == 0 ? "DEN" : "GER";
        out += cls + ";" + nat + ";" + std::to_string(10000 + i) + ";Boot " + std::to_string(i) +
               ";M\xFCller" + std::to_string(i) + ";J\xF6rg;0" + std::to_string(1 + i % 9) + ".05.1990;SVX;" +
               (nat == "GER" ? "B123" : "") + ";;;;;;Laser;112;Hafenstra\xDF" +
               "e 1;24103 Kiel;0431 1;a@example.org;x\r\n";
    }
    return out;
}

struct BenchRegatta {
    BenchRegatta() : folder(std::filesystem::temp_directory_path() / "kw-bench-registration-import") {
        std::filesystem::create_directories(folder);
        for (store::TableId id : store::kRegattaTables) {
            dm.table(id).create((folder / (std::string("Bench") + store::fileLetter(id) + ".db")).string());
            for (store::View* view : dm.viewsOf(id))
                view->open();
        }
        rules.install();
        store::View& k = dm.view(store::ViewId::Klassen);
        for (int n = 1; n <= 5; ++n) {
            k.insert();
            k.setInt("KlNr", n);
            k.setText("Kl_Art", "P");
            k.post();
        }
        rules.classParamsRebuild().rebuild();
    }
    ~BenchRegatta() {
        for (store::TableId id : store::kRegattaTables)
            dm.table(id).close();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    // Removes the entries (and their extra-crew records) whose sail number is at least `from`.
    void removeFrom(int from) {
        store::BulkUpdate bulk(dm);
        for (store::TableId id : {store::TableId::Segler, store::TableId::Crew}) {
            store::TableRows rows(dm.table(id));
            for (store::RecordId r : rows.ids()) {
                const std::string key = rows.text(r, "SSNr");
                if (std::stoi(key.substr(2, 10)) >= 10000 + from) rows.remove(r);
            }
        }
        bulk.commit();
    }

    std::filesystem::path folder;
    store::DataModule dm{store::WriteSafety::Fast};
    store::ClassParams params;
    util::ErrorContext errors;
    QuietMessages messages;
    store::RecordRules rules{dm, params, messages, errors};
};

void BM_RegistrationImport(benchmark::State& state) {
    const int held = static_cast<int>(state.range(0));
    const int imported = static_cast<int>(state.range(1));
    BenchRegatta regatta;
    const exchange::RegistrationMap map = exchange::RegistrationMap::raceOfficeLayout();
    exchange::RegistrationProtocol protocol;
    exchange::RegistrationImport import(regatta.dm, regatta.params, regatta.rules);
    import.run(registrations(0, held), map, {}, nullptr, protocol);
    const std::string file = registrations(0, imported);
    for (auto _ : state) {
        state.PauseTiming();
        regatta.removeFrom(held);
        state.ResumeTiming();
        const exchange::RegistrationResult r = import.run(file, map, {}, nullptr, protocol);
        if (r.failed || r.updated != held || r.added != imported - held) state.SkipWithError("wrong counts");
    }
    state.SetItemsProcessed(state.iterations() * imported);
}
BENCHMARK(BM_RegistrationImport)->Args({1000, 2000})->Unit(benchmark::kMillisecond);

} // namespace
