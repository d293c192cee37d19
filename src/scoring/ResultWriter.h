#pragma once

#include "scoring/RaceMarks.h"
#include "scoring/WorkingModel.h"

#include <set>

namespace kw::store {
class ClassParams;
class DataModule;
class View;
} // namespace kw::store

namespace kw::scoring {

// What the write-back needs to know about the run.
struct WriteBack {
    int ClassNo = 0; // the class the result belongs to (the secondary class in take-over mode)
    RaceMarks Marks;
    int Discards = 0;
    bool RankingList = false;         // ranking-list points are written, else cleared
    bool FleetFinalNotSailed = false; // missing results of a race marked "4" are created
    bool RescoreEarlierGroup = false; // the class's stored marks and discards stay
};

// Writes the result of a run back into the tables in one transaction: overall ranks, points and
// ranking-list points into the entries, race ranks, times and points into the results, the run's
// marks into the class, and the race counts into the race protocol.
class ResultWriter {
public:
    ResultWriter(store::DataModule& dm, store::ClassParams& params);

    void write(const WorkingModel& model, const WriteBack& run);

private:
    std::set<int> writeEntries(const WorkingModel& model, const WriteBack& run);
    void writeResults(const WorkingModel& model, const WriteBack& run);
    void insertNotSailedResult(store::View& ergeb, const ScoreEntry& entry, int w, const WriteBack& run);
    void writeClasses(const std::set<int>& touched, const WriteBack& run);
    void writeProtocols(const WorkingModel& model, const WriteBack& run);
    void convertOldValidRaces(store::View& wf);

    store::DataModule& dm_;
    store::ClassParams& params_;
};

} // namespace kw::scoring
