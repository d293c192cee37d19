#include "lists/ListProducer.h"

#include "lists/ListFrame.h"
#include "lists/ListKinds.h"
#include "lists/RecordText.h"
#include "lists/ResultList.h"
#include "platform/MessageBox.h"
#include "scoring/ScoringEngine.h"
#include "store/DataModule.h"

namespace kw::lists {

std::string ListProducer::noRaceScoredMessage(int classNo) {
    return "Für die Klassen-Nr. " + std::to_string(classNo) +
           " wurden noch keine Wettfahrten gewertet!\rBitte werten Sie die Klasse zuerst in der Funktion "
           "\"Wertung\".";
}

void ListProducer::presetFromClass(store::DataModule& dm, int classNo, int& status, bool& wind, bool& times,
                                   bool& remark) {
    const RecordText k = RecordText::byKey(dm.table(store::TableId::Klassen), {store::Value(classNo)});
    const int stored = k.integer("Erg_Status");
    status = stored == 1 || stored == 2 ? stored : 0;
    const int bits = k.integer("DrProtokoll");
    wind = (bits & 1) != 0;
    times = (bits & 2) != 0;
    remark = (bits & 4) != 0;
}

bool ListProducer::capacityAllows(int kind, int classNo) {
    const int capacity = raceCapacity(kind);
    if (capacity == 0) return true;
    const RecordText k = RecordText::byKey(dm_.table(store::TableId::Klassen), {store::Value(classNo)});
    const scoring::RaceMarks marks(k.text("Gewert_Wf"));
    if (marks.lastMarked() <= capacity) return true;
    return messages_.show(platform::MsgKind::Warning, kCapacityQuestion, platform::Buttons::YesNo) ==
           platform::Answer::Yes;
}

bool ListProducer::resultClass(const ListOptions& options, const FrameData& frame, int classNo,
                               PictureNotices& notices, Document& out) {
    ResultChoices choices;
    choices.kind = options.kind;
    choices.race = options.race;
    presetFromClass(dm_, classNo, choices.status, choices.windData, choices.raceTimes, choices.remark);
    if (options.resultStatus) choices.status = *options.resultStatus;
    if (options.windData) choices.windData = *options.windData;
    if (options.raceTimes) choices.raceTimes = *options.raceTimes;
    if (options.remark) choices.remark = *options.remark;

    const scoring::RunOutcome outcome = options.kind == kSingleRace
                                            ? engine_.singleRaceRun(classNo, options.race)
                                            : engine_.printModeRun(classNo);
    if (outcome == scoring::RunOutcome::NoMarks) messages_.warning(noRaceScoredMessage(classNo));
    if (outcome != scoring::RunOutcome::Written && outcome != scoring::RunOutcome::Computed) return false;
    if (engine_.model().entryCount() == 0) return false;
    if (!capacityAllows(options.kind, classNo)) return false;
    ListFrame listFrame(frame, notices);
    const ResultListInput input = collectResultList(dm_, engine_.model(), frame, classNo, choices);
    out.append(layOutResultList(input, listFrame, metrics_));
    return true;
}

Document ListProducer::produce(const ListOptions& options, const FrameData& frame) {
    Document document;
    printed_.clear();
    if (!isResultLayout(options.kind)) return document;
    PictureNotices notices(messages_); // a picture that cannot print is told once per run
    for (int classNo : options.classes)
        if (resultClass(options, frame, classNo, notices, document)) printed_.push_back(classNo);
    return document;
}

} // namespace kw::lists
