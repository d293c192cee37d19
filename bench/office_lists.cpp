// The office lists of a large regatta: the entry list and the start check list (three columns of
// 600 boats) laid out (measured with the Liberation fonts) and written as a PDF file. Goal on this
// machine: under 1 s each.
// Needs Qt Gui (the offscreen platform is used when no display is set).

#include "ListBench.h"
#include "lists/CheckLists.h"
#include "lists/ListKinds.h"
#include "lists/OfficeLists.h"
#include "ui/render/DocumentPainter.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace kw;

namespace {

constexpr int kBoats = 600;

lists::OfficeListInput sixHundredBoats(lists::ListKind kind) {
    lists::OfficeListInput in;
    in.choices.kind = kind;
    in.options.CheckIn = true;
    lists::OfficeClass k;
    k.classNo = 1;
    k.name = "Pirat";
    k.scoringKind = "K";
    k.resultKind = "R";
    k.pointsSystem = "LPS";
    k.crewSize = 2;
    k.birthYears = true;
    k.registered = kBoats;
    in.classes.push_back(k);
    for (int i = 0; i < kBoats; ++i) {
        lists::EntryBoat b;
        b.key = std::to_string(i);
        b.nat = "GER";
        b.sailNo = std::to_string(10000 + i);
        b.boatType = "Pirat";
        b.classes[0] = "1";
        b.persons.resize(6);
        b.persons[0] = {"Mustermann-" + std::to_string(i),  "Hannes", "98", "", "SVKö", "10101",
                        "Segelverein Köln am Fühlinger See"};
        b.persons[1] = {
            "Beispielfrau", "Merle", "99", "", "SVKö", "10102", "Segelverein Köln am Fühlinger See"};
        b.checkIn = i % 3 == 0;
        b.fee = 45;
        b.payment = store::PaymentKind::Cash;
        in.boats.push_back(std::move(b));
    }
    return in;
}

void BM_EntryListPdf(benchmark::State& state) {
    bench::ListFrameFixture f;
    const lists::OfficeListInput input = sixHundredBoats(lists::ListKind::EntryList);
    QTemporaryDir dir;
    const QString path = dir.filePath("meldeliste.pdf");
    std::size_t pages = 0;
    for (auto _ : state) {
        const lists::Document d = lists::layOutEntryList(input, f.listFrame, *f.metrics);
        QString error;
        if (!ui::writePdf(d, path, error)) state.SkipWithError(error.toStdString().c_str());
        pages = d.pages.size();
    }
    state.counters["pages"] = double(pages);
}
BENCHMARK(BM_EntryListPdf)->Unit(benchmark::kMillisecond);

void BM_StartCheckListPdf(benchmark::State& state) {
    bench::ListFrameFixture f;
    const lists::OfficeListInput input = sixHundredBoats(lists::ListKind::StartCheck);
    QTemporaryDir dir;
    const QString path = dir.filePath("startliste.pdf");
    std::size_t pages = 0;
    for (auto _ : state) {
        const lists::Document d = lists::layOutRaceSheet(input, f.listFrame, *f.metrics);
        QString error;
        if (!ui::writePdf(d, path, error)) state.SkipWithError(error.toStdString().c_str());
        pages = d.pages.size();
    }
    state.counters["pages"] = double(pages);
}
BENCHMARK(BM_StartCheckListPdf)->Unit(benchmark::kMillisecond);

} // namespace
