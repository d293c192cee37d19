#pragma once

#include "scoring/RaceMarks.h"
#include "scoring/ScoreEntry.h"

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace kw::scoring {

// Counters of one race, rebuilt by every run.
struct RaceCounts {
    int Entered = 0;
    int Started = 0;
    int Finished = 0;
    int EnteredLessDna = 0;
    int GroupFleetSize = 0;
    float DnfPoints = 0.0f; // points of a rank-replacing code in this race
    float DnaPoints = 0.0f; // points of DNA in this race
};

// Course length and current of one race, as typed in the race protocol.
struct CourseData {
    std::string CourseLength;
    std::string Current;
};

// The seven legend flags of a run.
enum class LegendFlag { Discards = 0, Redress, Penalty, ZFlag, DnfPoints, DnaPoints, Dpi };

struct LegendFlags {
    std::array<bool, 7> flags{};
    void set(LegendFlag f) { flags[static_cast<int>(f)] = true; }
    bool has(LegendFlag f) const { return flags[static_cast<int>(f)]; }
};

// The class's legend flags kept with its parameters after a run.
struct ClassLegendFlags {
    bool HasRedress = false;
    bool HasPenalty = false;
    bool HasZFlag = false;
    bool HasDnfPoints = false;
    bool HasDnaPoints = false;
};

struct RunModes {
    bool Silent = false;
    bool PrintMode = false;
    bool TakeOver = false;
    bool RescoreEarlierGroup = false;
    bool Aborted = false;
};

// The in-memory working model of a scoring run: the entries of one class with the results of all
// races, the per-race counters and course data, and the run state.
class WorkingModel {
public:
    WorkingModel() = default;
    WorkingModel(const WorkingModel&) = delete;
    WorkingModel& operator=(const WorkingModel&) = delete;
    WorkingModel(WorkingModel&&) = default;
    WorkingModel& operator=(WorkingModel&&) = default;

    // Appends an entry at the end of the list; returns the stored entry.
    ScoreEntry& append(ScoreEntry entry);
    // Empties the list and resets counters, course data and run state (the mode flags stay).
    void clear();

    // The working list in its current order; every sort of the run rearranges it.
    std::vector<ScoreEntry*>& list() { return list_; }
    const std::vector<ScoreEntry*>& list() const { return list_; }
    int entryCount() const { return static_cast<int>(list_.size()); }
    // Sorts the list by the entries' SortKey, ascending; equal keys keep their order.
    void sortBySortKey();

    RaceCounts& counts(int w) { return counts_[w - 1]; }
    const RaceCounts& counts(int w) const { return counts_[w - 1]; }
    CourseData& course(int w) { return course_[w - 1]; }
    const CourseData& course(int w) const { return course_[w - 1]; }
    void clearCounts() { counts_ = {}; }

    int ClassNo = 0;
    int LargestWf = 0;
    int LargestWfx = 0;
    int MarkedRaces = 0;
    int Participants = 0;
    LegendFlags Legend;
    ClassLegendFlags ClassFlags;
    std::string LegendText;
    RunModes Modes;

private:
    std::deque<ScoreEntry> storage_; // stable addresses for the list
    std::vector<ScoreEntry*> list_;
    std::array<RaceCounts, RaceCount> counts_{};
    std::array<CourseData, RaceCount> course_{};
};

// Entries with, in at least one race accepted by the mark test, no code or a rank-keeping code.
bool isParticipant(const ScoreEntry& entry, const RaceMarks& marks, bool regularRacesOnly);

} // namespace kw::scoring
