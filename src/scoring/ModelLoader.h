#pragma once

#include "scoring/LoadInfo.h"
#include "scoring/WorkingModel.h"
#include "store/ClassCodes.h"

#include <string>

namespace kw::platform {
class MessageBox;
}
namespace kw::store {
class ClassParams;
class DataModule;
class View;
} // namespace kw::store
namespace kw::util {
class ErrorContext;
}

namespace kw::scoring {

// Builds the working model of one class from the tables: its entries in key order with the results
// of every race, the sailed times, and the course data of the race protocol.
class ModelLoader {
public:
    ModelLoader(store::DataModule& dm, const store::ClassParams& params, platform::MessageBox& messages,
                util::ErrorContext& errors);

    // Loads class `classNo` into the model. In take-over mode the one-primary-class test is skipped.
    // `negativeTimeWarning` is shown once and then disarmed.
    LoadInfo load(WorkingModel& model, int classNo, bool takeOver, bool& negativeTimeWarning);

private:
    int largestWfx();
    void loadEntries(WorkingModel& model, int classNo);
    ScoreEntry entryFromRecord(const store::View& segler, int classNo) const;
    void loadResults(WorkingModel& model, int classNo, bool& negativeTimeWarning);
    void loadResult(ScoreEntry& entry, const store::View& ergeb, const std::string& classStartTimes,
                    store::ResultKind resultKind, bool& negativeTimeWarning, WorkingModel& model);
    void loadCourseData(WorkingModel& model, int classNo, bool withCurrent);

    store::DataModule& dm_;
    const store::ClassParams& params_;
    platform::MessageBox& messages_;
    util::ErrorContext& errors_;
};

} // namespace kw::scoring
