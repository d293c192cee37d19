// Printed lists: the 15-race result list of a class of 300 two-person boats laid out (measured with
// the Liberation fonts) and written as a PDF file, and one page of it drawn for the preview at
// screen resolution. Goals on the reference machine: layout and PDF under 1 s, a preview page under
// 50 ms. Needs Qt Gui (the offscreen platform is used when no display is set).

#include "ListBench.h"
#include "lists/ResultList.h"
#include "ui/render/DocumentPainter.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace kw;

namespace {

constexpr int kBoats = 300;

lists::ResultListInput fifteenRaces() {
    lists::ResultListInput in;
    in.klass.classNo = 1;
    in.klass.name = "Pirat";
    in.klass.scoringKind = store::ScoringKind::Class;
    in.klass.pointsSystem = store::PointsSystem::LowPoint;
    in.klass.crewSize = 2;
    in.klass.birthYears = true;
    in.klass.marks = scoring::RaceMarks("111111111111111");
    in.choices.kind = lists::ListKind::FifteenRaces;
    in.choices.status = 2;
    in.choices.raceTimes = true;
    for (int i = 0; i < kBoats; ++i) {
        lists::ResultBoat b;
        b.rank = std::to_string(i + 1);
        b.nat = "GER";
        b.sailNo = std::to_string(10000 + i);
        b.persons.resize(6);
        b.persons[0] = {"Hannes Mustermann-" + std::to_string(i), "98", "SVKö", "10101"};
        b.persons[1] = {"Merle Beispielfrau", "99", "SVKö", "10102"};
        for (int w = 0; w < 15; ++w) {
            scoring::RaceResult& r = b.races[std::size_t(w)];
            r.Rank = r.ResultRank = std::int16_t((i + w * 7) % kBoats + 1);
            r.Points = float(r.Rank) * (w == 3 ? -1.0f : 1.0f);
        }
        b.total = std::to_string(i * 15 + 15) + ",0";
        b.rankingPoints = "99,50";
        in.boats.push_back(b);
    }
    for (int w = 0; w < 15; ++w)
        in.raceData[std::size_t(w)] = {true, "26.09.", "10:00", "11:02", "11:30",
                                       "SW", "4",      "4,5",   "5,1",   ""};
    in.legend = "( ) = Streicher";
    in.legendShown = true;
    return in;
}

struct ListFixture : bench::ListFrameFixture {
    lists::ResultListInput input = fifteenRaces();
};

void BM_LayOutAndWritePdf(benchmark::State& state) {
    ListFixture f;
    QTemporaryDir dir;
    const QString path = dir.filePath("liste.pdf");
    std::size_t pages = 0;
    for (auto _ : state) {
        const lists::Document d = lists::layOutResultList(f.input, f.listFrame, *f.metrics);
        QString error;
        if (!ui::writePdf(d, path, error)) state.SkipWithError(error.toStdString().c_str());
        pages = d.pages.size();
    }
    state.counters["pages"] = double(pages);
}
BENCHMARK(BM_LayOutAndWritePdf)->Unit(benchmark::kMillisecond);

void BM_LayOutOnly(benchmark::State& state) {
    ListFixture f;
    for (auto _ : state)
        benchmark::DoNotOptimize(lists::layOutResultList(f.input, f.listFrame, *f.metrics));
}
BENCHMARK(BM_LayOutOnly)->Unit(benchmark::kMillisecond);

void BM_PreviewPage(benchmark::State& state) {
    ListFixture f;
    const lists::Document d = lists::layOutResultList(f.input, f.listFrame, *f.metrics);
    const double pixelsPerMm = 96.0 / 25.4; // the preview at 100 %
    QImage image(int(d.pages[0].widthMm * pixelsPerMm), int(d.pages[0].heightMm * pixelsPerMm),
                 QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        ui::paintPage(painter, d.pages[0], pixelsPerMm);
    }
}
BENCHMARK(BM_PreviewPage)->Unit(benchmark::kMillisecond);

} // namespace
