/*
 * Turns one ListOptions value into a single Document by dispatching on the kind's ListMaker from
 * the traits table. produce first offers the request to officeList, which handles the office,
 * race-committee, prize and press lists. officeList returns false only for the team, result and
 * file-only makers. Team and result lists then go class by class through teamClass or resultClass,
 * and each runs the scoring engine before reading its model. printed_ is cleared on each produce
 * call and collects the classes whose list reached the document. One PictureNotices is shared by
 * all classes of a run.
 */
#include "lists/ListProducer.h"

#include "lists/CheckLists.h"
#include "lists/FeeStatement.h"
#include "lists/ListFrame.h"
#include "lists/ListKinds.h"
#include "lists/OfficeLists.h"
#include "lists/PrizeList.h"
#include "lists/Receipt.h"
#include "lists/RecordText.h"
#include "lists/ResultList.h"
#include "lists/TeamList.h"
#include "masterdata/ClubDirectory.h"
#include "platform/MessageBox.h"
#include "scoring/ScoringEngine.h"
#include "store/DataModule.h"
#include "store/EntryClasses.h"

#include <algorithm>

namespace kw::lists {

std::string ListProducer::noRaceScoredMessage(int classNo) {
    return "Für die Klassen-Nr. " + std::to_string(classNo) +
           " wurden noch keine Wettfahrten gewertet!\rBitte werten Sie die Klasse zuerst in der Funktion "
           "\"Wertung\".";
}

// Reads the class record by its number. Erg_Status keeps 1 or 2 and maps any other stored value to
// 0. DrProtokoll is a bit set: 1 for wind data, 2 for race times, 4 for the remark. A stored 5
// therefore presets wind and remark but no race times.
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

// Only layouts with a race capacity are checked. The last race marked in the class's Gewert_Wf
// text is compared with that capacity. For FourRaces with race 6 marked last, the user is asked
// whether to print anyway; answering No drops this class from the document.
bool ListProducer::capacityAllows(ListKind kind, int classNo) {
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
    // The class's stored choices come first, and each option that is set overrides one of them. An
    // unset option keeps the class's own status or end-of-list choice.
    ResultChoices choices;
    choices.kind = options.kind;
    choices.race = options.race;
    presetFromClass(dm_, classNo, choices.status, choices.windData, choices.raceTimes, choices.remark);
    if (options.resultStatus) choices.status = *options.resultStatus;
    if (options.windData) choices.windData = *options.windData;
    if (options.raceTimes) choices.raceTimes = *options.raceTimes;
    if (options.remark) choices.remark = *options.remark;

    // SingleRace scores only the chosen race; every other result layout takes the print-mode run.
    // collectResultList reads engine_.model(), so the run must come before it.
    const scoring::RunOutcome outcome = options.kind == ListKind::SingleRace
                                            ? engine_.singleRaceRun(classNo, options.race)
                                            : engine_.printModeRun(classNo);
    // Only NoMarks gets a message. Any other outcome besides Written and Computed skips the class
    // silently, as does a class without entries in the model.
    if (outcome == scoring::RunOutcome::NoMarks) messages_.warning(noRaceScoredMessage(classNo));
    if (outcome != scoring::RunOutcome::Written && outcome != scoring::RunOutcome::Computed) return false;
    if (engine_.model().entryCount() == 0) return false;
    // The capacity question comes after the run and the entry check, so it is asked only for a
    // class that would otherwise print.
    if (!capacityAllows(options.kind, classNo)) return false;
    ListFrame listFrame(frame, notices);
    const ResultListInput input = collectResultList(dm_, engine_.model(), frame, classNo, choices);
    out.append(layOutResultList(input, listFrame, metrics_));
    return true;
}

bool ListProducer::officeList(const ListOptions& options, const FrameData& frame, PictureNotices& notices,
                              Document& out) {
    // Without a club file set, lookups go to a static empty directory, so the collectors always
    // receive a reference.
    static const masterdata::NoClubDirectory noClubs;
    const masterdata::ClubDirectory& clubs = clubs_ ? *clubs_ : noClubs;
    ListFrame listFrame(frame, notices);
    const ListKindTraits& traits = traitsOf(options.kind);
    // The lists of all chosen classes at once and those of the whole regatta are made once.
    if (traits.scope != ClassScope::EachClass) printed_ = options.classes;
    // Returning true means the request was handled here even if nothing was appended, and produce
    // returns the document as it stands. Only the three makers at the end fall through to the team
    // and result paths.
    switch (traits.maker) {
    case ListMaker::Entries:
        for (int classNo : options.classes) {
            const OfficeListInput input = collectOfficeList(dm_, frame, options, classNo, clubs);
            out.append(layOutEntryList(input, listFrame, metrics_));
            printed_.push_back(classNo);
        }
        return true;
    case ListMaker::CheckIn:
        out.append(layOutCheckInList(collectOfficeList(dm_, frame, options, 0, clubs), listFrame, metrics_));
        return true;
    case ListMaker::FeeStatement:
        out.append(layOutFeeStatement(collectFeeStatement(dm_), listFrame, metrics_));
        return true;
    case ListMaker::ClubNames:
        out.append(layOutClubList(collectClubList(dm_, clubs), listFrame, metrics_));
        return true;
    case ListMaker::Receipts:
        // Receipts are made per entry, not per class: the keys of all entries whose primary class
        // is chosen go into one pass. Afterwards every chosen class counts as printed.
        out.append(produceReceipts(dm_, receiptKeys(options.classes), frame, messages_, metrics_));
        printed_ = options.classes;
        return true;
    case ListMaker::RaceSheet:
    case ListMaker::CheckOut: {
        // One sheet set for all selected classes, their boats mixed.
        if (options.classes.empty()) return true;
        const OfficeListInput input = collectOfficeList(dm_, frame, options, 0, clubs);
        out.append(traits.maker == ListMaker::CheckOut ? layOutCheckOutList(input, listFrame, metrics_)
                                                       : layOutRaceSheet(input, listFrame, metrics_));
        return true;
    }
    case ListMaker::FinishOrder:
        // A finish list needs a race number. Without one the document stays empty and no class is
        // recorded.
        if (options.race < 1) return true;
        for (int classNo : options.classes) {
            out.append(
                layOutFinishList(collectFinishList(dm_, frame, classNo, options.race), listFrame, metrics_));
            printed_.push_back(classNo);
        }
        return true;
    case ListMaker::PrizeList:
        for (int classNo : options.classes) {
            // Prize and press lists need the scoring model too. Unlike the result lists, a class
            // whose run fails or has no entries is skipped without any message.
            const scoring::RunOutcome outcome = engine_.printModeRun(classNo);
            if (outcome != scoring::RunOutcome::Written && outcome != scoring::RunOutcome::Computed) continue;
            if (engine_.model().entryCount() == 0) continue;
            const PrizeListInput input =
                collectPrizeList(dm_, engine_.model(), frame, classNo, options, clubs);
            out.append(layOutPrizeList(input, listFrame, metrics_));
            printed_.push_back(classNo);
        }
        return true;
    case ListMaker::None:
    case ListMaker::TeamResult:
    case ListMaker::ResultList:
        return false;
    }
    return false;
}

// The entries whose primary class is chosen, in the order of the entry table: one receipt each.
std::vector<std::string> ListProducer::receiptKeys(const std::vector<int>& classes) const {
    // Walks the entry table in its key order and matches only the primary class field PKl. An
    // entry that sails a chosen class only as a secondary class therefore gets no receipt. The
    // SSNr values collected here are the receipt keys.
    std::vector<std::string> keys;
    const store::Table& segler = dm_.table(store::TableId::Segler);
    for (store::RecordId id : segler.ordered(std::string()).ids()) {
        const RecordText s(segler, segler.record(id));
        const int classNo = store::EntryClasses::classNumberOfField(s.text("PKl"));
        if (std::find(classes.begin(), classes.end(), classNo) != classes.end())
            keys.push_back(s.text("SSNr"));
    }
    return keys;
}

bool ListProducer::teamClass(const ListOptions& options, const FrameData& frame, int classNo,
                             PictureNotices& notices, Document& out) {
    const RecordText k = RecordText::byKey(dm_.table(store::TableId::Klassen), {store::Value(classNo)});
    // A class not flagged for team scoring is refused with an error before any scoring is done.
    if (!k.flag("TeamWertung")) {
        messages_.error(kNotTeamScoring);
        return false;
    }
    // Discards are clamped to 0 to 3 before the teams are prepared. If more discards are asked for
    // than the data allow, the result is TooManyDiscards, and the class is dropped with the
    // message that came back.
    const int discards = std::clamp(options.teamDiscards, 0, 3);
    const scoring::TeamResult prepared = prepareTeams(dm_, classNo, discards);
    if (prepared.Problem == scoring::TeamProblem::TooManyDiscards) {
        messages_.error(prepared.Message);
        return false;
    }
    ResultChoices choices;
    choices.kind = ListKind::TeamList;
    // Wind and times only fill presetFromClass's parameters and are then dropped; the team list
    // takes only the status and the remark.
    bool wind = false, times = false;
    presetFromClass(dm_, classNo, choices.status, wind, times, choices.remark);
    if (options.resultStatus) choices.status = *options.resultStatus;
    if (options.remark) choices.remark = *options.remark;
    // Same run handling as the result lists: a warning for NoMarks, and a skip for a failed run or
    // an empty model.
    const scoring::RunOutcome outcome = engine_.printModeRun(classNo);
    if (outcome == scoring::RunOutcome::NoMarks) messages_.warning(noRaceScoredMessage(classNo));
    if (outcome != scoring::RunOutcome::Written && outcome != scoring::RunOutcome::Computed) return false;
    if (engine_.model().entryCount() == 0) return false;
    const TeamListInput input = collectTeamList(dm_, engine_.model(), frame, classNo, choices, discards);
    // Without any team the list still prints, its summary without figures.
    if (input.teams.Problem == scoring::TeamProblem::NoTeams) messages_.warning(input.teams.Message);
    ListFrame listFrame(frame, notices);
    out.append(layOutTeamList(input, listFrame, metrics_));
    return true;
}

Document ListProducer::produce(const ListOptions& options, const FrameData& frame) {
    Document document;
    // Resetting here makes printedClasses reflect only this call.
    printed_.clear();
    PictureNotices notices(messages_); // a picture that cannot print is told once per run
    if (officeList(options, frame, notices, document)) return document;
    const ListMaker maker = traitsOf(options.kind).maker;
    if (maker == ListMaker::TeamResult) {
        for (int classNo : options.classes)
            if (teamClass(options, frame, classNo, notices, document)) printed_.push_back(classNo);
        return document;
    }
    // A kind with maker None, the certificate file, produces no printed list and leaves the
    // document empty.
    if (maker != ListMaker::ResultList) return document;
    for (int classNo : options.classes)
        if (resultClass(options, frame, classNo, notices, document)) printed_.push_back(classNo);
    return document;
}

} // namespace kw::lists
