#pragma once

#include "lists/Document.h"
#include "lists/FontMetrics.h"
#include "lists/FrameData.h"
#include "lists/ListFrame.h"
#include "lists/ListKinds.h"
#include "scoring/RaceMarks.h"
#include "scoring/ScoreEntry.h"

#include <string>
#include <vector>

namespace kw::scoring {
class WorkingModel;
}
namespace kw::store {
class DataModule;
}

namespace kw::lists {

// The class a result list prints, as its record and the run left it.
struct ResultClass {
    int classNo = 0;
    std::string name;                                             // KlName
    store::ScoringKind scoringKind = store::ScoringKind::None;    // Wert_Art
    store::ResultKind resultKind = store::ResultKind::None;       // Erg_Art
    store::PointsSystem pointsSystem = store::PointsSystem::None; // Pkt_System
    bool kangaroo = false;
    bool groupScoring = false;
    bool finalSeries = false;
    int finalRace = 0;      // race number of the final of a class with a final series
    bool secondary = false; // a secondary class (Kl_Art)
    bool takeOverPrimary = false;
    bool rankingList = false;
    float rankingFactor = 0;
    int crewSize = 1;
    bool birthYears = false;
    std::string remark;       // KlHinweis
    scoring::RaceMarks marks; // the marks of the run that the list prints
};

// What the operator chose for the list: layout, race of the single-race list, status and the
// three end-of-list choices.
struct ResultChoices {
    ListKind kind = ListKind::FourRaces;
    int race = 0;
    int status = 0;
    bool windData = true;
    bool raceTimes = false;
    bool remark = false;
};

// One person of a boat as the lists print it.
struct PersonCells {
    std::string name, year, club, dsv;
    bool empty() const { return name.empty() && year.empty() && club.empty() && dsv.empty(); }
};

// One boat of the list: the entry's fields and its results from the working model.
struct ResultBoat {
    std::string rank; // GesamtRg
    std::string nat, sailNo, yacht, boatType, factor, plt, pld;
    std::vector<PersonCells> persons; // helmsman, crew, third person, persons 4 to 6 (empty ones kept)
    std::array<scoring::RaceResult, scoring::RaceCount> races{};
    std::string total, rankingPoints;
};

// Values of the race-data table of one race; `exists` false when the race has no protocol record.
struct RaceData {
    bool exists = false;
    std::string date, start, firstFinish, end, windDirection, windForce, courseLength, speed, current;
};

struct ResultListInput {
    ResultClass klass;
    ResultChoices choices;
    std::vector<ResultBoat> boats;
    std::string legend;       // lines joined by "\r"
    bool legendShown = false; // discards, redress, penalties or Z-flag penalties in the run
    std::array<RaceData, scoring::RaceCount> raceData{};
};

// Reads the list's class, boats and race data from the tables and the working model of the run
// that has just been made for the class.
ResultListInput collectResultList(store::DataModule& dm, const scoring::WorkingModel& model,
                                  const FrameData& frame, int classNo, const ResultChoices& choices);

// Lays the result list out.
Document layOutResultList(const ResultListInput& input, const ListFrame& frame, const FontMetrics& metrics);

// The page header of a list of one class's results: the title, the organiser block on the first
// page or not, and the class's scoring kind, point system and ranking-list factor.
HeaderSpec classResultHeader(const Captions& captions, const ResultClass& klass, std::string title,
                             bool organiserBlock);

// The class remark below a result list ("Hinweis: " and KlHinweis), its words wrapped to `width`;
// printed only when `shown`.
Band classRemarkBand(const Captions& captions, const ResultClass& klass, bool shown, double width,
                     const FontMetrics& metrics);

// Words of a text wrapped into lines of the given width.
std::vector<std::string> wrapWords(const std::string& text, double width, const FontSpec& font,
                                   const FontMetrics& metrics);

// Place cells of the single-race list in rank layout, from the rounded race points of each boat
// in list order.
std::vector<int> singleRacePlaces(const std::vector<scoring::RaceResult>& results);

// The race cells of the lists.
std::string rankCell(const scoring::RaceResult& result);
std::string pointsCell(const scoring::RaceResult& result);
std::string pointsOrCodeCell(const scoring::RaceResult& result);
std::string markCell(const scoring::RaceResult& result);

} // namespace kw::lists
