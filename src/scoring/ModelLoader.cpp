/*
 * Fills a WorkingModel for one class from the data module. It reads the class's entries from the
 * Segler view, then each entry's race results from Ergeb, then, for classes whose parameters ask
 * for it, course data from the Wf view. load fixes the order: clear the model, find the largest
 * race number present, load entries, load results, then return sail-number and primary-class facts
 * as LoadInfo. Results depend on entries, because they are looked up by each entry's key and race
 * number. Each step registers its own ErrorContext step for as long as it runs.
 */
#include "scoring/ModelLoader.h"

#include "platform/MessageBox.h"
#include "scoring/ScoringNumbers.h"
#include "scoring/TimeCorrection.h"
#include "store/ClassParams.h"
#include "store/DataModule.h"
#include "store/NamedFilters.h"
#include "store/RecordByKey.h"
#include "store/TableLayouts.h"
#include "store/ViewStateGuard.h"
#include "util/DecimalText.h"
#include "util/ErrorContext.h"
#include "util/IntegerText.h"
#include "util/TimeText.h"
#include "util/Utf8.h"

namespace kw::scoring {

using store::View;
using store::ViewId;

namespace {

// Both empty text and unparseable text give 0.
int intOf(const std::string& text) {
    return int(util::parseIntegerEmptyIsZero(text).value_or(0));
}

// Helm: family name, and two blanks, the initial and "." when there is a first name; 20 characters.
std::string helmText(const std::string& name, const std::string& firstName) {
    // For example, name "Meyer" with first name "Anna" gives "Meyer  A.". Anything past 20
    // characters is cut.
    std::string helm = name;
    if (!firstName.empty()) helm += "  " + util::characterSubstring(firstName, 0, 1) + ".";
    return util::cutToCharacters(helm, 20);
}

// Stored race points: every character that is not a digit or the decimal comma is dropped.
float storedPoints(const std::string& text) {
    std::string digits;
    // For example, "12,5 P" keeps "12,5" and reads as 12.5. When nothing is left, the result is 0.
    for (char c : text)
        if ((c >= '0' && c <= '9') || c == util::kDecimalComma) digits += c;
    return util::parseDecimalFloat(digits).value_or(0.0f);
}

const char* const NegativeTime =
    "Die errechnete gesegelte Zeit hat einen negativen Wert!\rDie gesegelte Zeit wurde deshalb auf "
    "00:00:00 gesetzt!\r\rBitte überprüfen Sie die eingegebene Zielzeit des Seglers und\rdie Startzeit bzw. "
    "den Zeitversatz für diese Klasse und Wettfahrt.";

// The fields of a result that the load reads, found once: a large class reads them for every result
// twice per run.
struct ResultFields {
    int Wf, GesegRang, GestopZeit, IndStartZt, DNF, WiedgutPkt, AnzZFP, BerechRang, BerechZeit, WfPkt;
};

const ResultFields& resultFields() {
    // The lambda runs only on the first call. Later calls reuse the field indices it found.
    static const ResultFields fields = [] {
        const store::TableLayout& l = store::layoutOf(store::TableId::Ergeb);
        return ResultFields{l.requireField("Wf"),         l.requireField("GesegRang"),
                            l.requireField("GestopZeit"), l.requireField("IndStartZt"),
                            l.requireField("DNF"),        l.requireField("WiedgutPkt"),
                            l.requireField("AnzZFP"),     l.requireField("BerechRang"),
                            l.requireField("BerechZeit"), l.requireField("WfPkt")};
    }();
    return fields;
}

} // namespace

ModelLoader::ModelLoader(store::DataModule& dm, const store::ClassParams& params,
                         platform::MessageBox& messages, util::ErrorContext& errors)
    : dm_(dm), params_(params), messages_(messages), errors_(errors) {}

LoadInfo ModelLoader::load(WorkingModel& model, int classNo, bool takeOver, bool& negativeTimeWarning) {
    model.clear();
    model.ClassNo = classNo;
    // Must run before loadResults, which tries race numbers 1 to LargestWfx for every entry.
    model.LargestWfx = largestWfx();
    loadEntries(model, classNo);
    loadResults(model, classNo, negativeTimeWarning);

    LoadInfo info;
    // The longest sail number is counted in characters, over all loaded entries.
    for (const ScoreEntry* entry : model.list())
        info.LongestSailNo = std::max(info.LongestSailNo, int(util::characterCount(entry->SailNo)));
    const store::ClassParam& param = params_.at(classNo);
    // Applies only to a secondary class that is not taken over and has entries. OnePrimaryClass
    // stays true only if every entry's primary class equals the first one's: primaries 3, 3, 3
    // give CommonPrimaryClass 3, while 3, 4 give 0.
    if (!takeOver && param.isSecondary() && model.entryCount() > 0) {
        int primary = model.list().front()->PrimaryClass;
        info.OnePrimaryClass = true;
        for (const ScoreEntry* entry : model.list())
            info.OnePrimaryClass &= entry->PrimaryClass == primary;
        info.CommonPrimaryClass = info.OnePrimaryClass ? primary : 0;
    }
    if (param.readsCourseData()) loadCourseData(model, classNo, param.isYardstickWithCurrent());
    return info;
}

int ModelLoader::largestWfx() {
    util::ErrorContext::Step step(errors_, 262);
    const store::Table& ergeb = dm_.table(store::TableId::Ergeb);
    const int wfx = ergeb.layout().requireField("Wfx");
    int largest = 0;
    // Scans every record of the whole Ergeb table, not only this class's. Values outside
    // 1..RaceCount are ignored, and the result is 0 when no record has a valid value.
    for (store::RecordId id : ergeb.ordered("").ids()) {
        int w = store::valueInt(ergeb.record(id)[std::size_t(wfx)]);
        if (w >= 1 && w <= RaceCount) largest = std::max(largest, w);
    }
    return largest;
}

void ModelLoader::loadEntries(WorkingModel& model, int classNo) {
    util::ErrorContext::Step step(errors_, 260);
    View& segler = dm_.view(ViewId::Segler);
    // The guard is held while the view is filtered to this class and walked.
    store::ViewStateGuard guard(segler);
    store::filterClassEntries(segler, classNo);
    for (segler.first(); !segler.eof(); segler.next())
        model.append(entryFromRecord(segler, classNo));
}

ScoreEntry ModelLoader::entryFromRecord(const View& segler, int classNo) const {
    ScoreEntry e;
    e.Key = segler.asText("SSNr");
    e.Nat = segler.asText("Nat");
    e.SailNo = segler.asText("SNr");
    e.YachtName = segler.asText("YachtName");
    e.Helm = helmText(segler.asText("StmName"), segler.asText("StmVName"));
    e.Club = segler.asText("StmClub");
    e.BoatType = util::cutToCharacters(segler.asText("Boot"), 15);
    const std::string yardstick = segler.asText("Ystck");
    e.Yardstick = std::int16_t(intOf(yardstick));
    // The correction is read only when a yardstick is given. Otherwise it keeps ScoreEntry's
    // default.
    if (!yardstick.empty()) e.YardstickCorr = std::int16_t(intOf(segler.asText("YstckK")));
    e.TMF = float(segler.asNumber("ILC"));
    e.GPH = float(segler.asNumber("GPH"));
    e.PLT = float(segler.asNumber("PLT"));
    e.PLD = float(segler.asNumber("PLD"));
    e.PrimaryClass = std::int16_t(intOf(segler.asText("PKl")));
    const char* secondary[] = {"SK1", "SK2", "SK3", "SK4", "SK5"};
    for (int i = 0; i < 5; ++i)
        e.SecondaryClasses[std::size_t(i)] = std::int16_t(intOf(segler.asText(secondary[i])));
    // The overall rank is read only for a fleet overall class.
    if (params_.at(classNo).FinalRole == store::FinalRole::FleetOverall)
        e.OverallRank = std::int16_t(segler.asInt("GesamtRg"));
    return e;
}

void ModelLoader::loadResults(WorkingModel& model, int classNo, bool& negativeTimeWarning) {
    util::ErrorContext::Step step(errors_, 263);
    // The class's start-time text is read once and passed to every result. A class that is not
    // found gives empty text.
    const std::string classStartTimes =
        store::textByKey(dm_.view(ViewId::Klass), {classNo}, "StartZeit").value_or(std::string());
    const store::ResultKind resultKind = params_.at(classNo).ResultKind;
    View& ergeb = dm_.view(ViewId::Ergeb);
    store::RecordByKey results(ergeb);
    std::vector<store::Value> key(2); // one key for every lookup: its text keeps its room
    for (ScoreEntry* entry : model.list()) {
        key[0] = entry->Key;
        // Each entry is looked up once per race number by (key, race). Pairs without a record are
        // skipped.
        for (int w = 1; w <= model.LargestWfx; ++w) {
            key[1] = w;
            if (results.find(key))
                loadResult(*entry, ergeb, classStartTimes, resultKind, negativeTimeWarning, model);
        }
    }
}

void ModelLoader::loadResult(ScoreEntry& entry, const View& ergeb, const std::string& classStartTimes,
                             store::ResultKind resultKind, bool& negativeTimeWarning, WorkingModel& model) {
    const ResultFields& f = resultFields();
    // The race comes from the record's own Wf field. Values outside the range are dropped, and
    // LargestWf tracks the highest race actually loaded.
    const int w = ergeb.asInt(f.Wf);
    if (w < 1 || w > RaceCount) return;
    model.LargestWf = std::max(model.LargestWf, w);
    RaceResult& r = entry.race(w);
    r.Rank = std::int16_t(intOf(ergeb.asText(f.GesegRang)));
    const std::string finish = ergeb.asText(f.GestopZeit);
    // Elapsed time is computed only for timed result kinds that have a finish time. TimeCorrection
    // picks the start from the class's start times or the individual start.
    if (!util::isEmptyTimeText(finish) && store::isTimed(resultKind)) {
        std::string start =
            TimeCorrection::startText(resultKind, classStartTimes, w, ergeb.asText(f.IndStartZt));
        bool negative = false;
        r.Elapsed = TimeCorrection::elapsed(start, finish, negative);
        // The flag belongs to the caller. Clearing it after the first negative time stops the
        // message from appearing again for the rest of this load, or later ones, until the caller
        // sets it again.
        if (negative && negativeTimeWarning) {
            messages_.error(NegativeTime);
            negativeTimeWarning = false;
        }
    }
    r.Code = PenaltyCodes::fromText(ergeb.asText(f.DNF));
    // -1 marks "no redress points" when the field is empty or cannot be read.
    r.Redress = util::parseDecimalFloat(ergeb.asText(f.WiedgutPkt)).value_or(-1.0f);
    // Negative Z-flag counts are clamped to 0.
    r.ZFlags = std::int16_t(std::max(ergeb.asInt(f.AnzZFP), 0));
    const std::string resultRank = ergeb.asText(f.BerechRang);
    // A result rank containing anything but digits gives 0.
    r.ResultRank = std::int16_t(util::isDigitsOnly(resultRank) ? intOf(resultRank) : 0);
    const std::string corrected = ergeb.asText(f.BerechZeit);
    if (!util::isEmptyTimeText(corrected)) r.Corrected = storedTimeSeconds(corrected);
    const std::string points = ergeb.asText(f.WfPkt);
    if (!points.empty()) r.Points = storedPoints(points);
}

// Yardstick with current reads the course length in km and the current; time-on-distance the course
// length in nautical miles.
void ModelLoader::loadCourseData(WorkingModel& model, int classNo, bool withCurrent) {
    util::ErrorContext::Step step(errors_, 261);
    View& wf = dm_.view(ViewId::Wf);
    store::ViewStateGuard guard(wf);
    // The view is walked with no index and filtered to this class's protocols.
    wf.setIndex("");
    store::filterProtocolsOfClass(wf, classNo);
    wf.setFiltered(true);
    for (wf.first(); !wf.eof(); wf.next()) {
        const std::string race = wf.asText("WfNr");
        // Records without a race number, or with one outside 1..RaceCount, are skipped. A later
        // record for the same race overwrites the course data of an earlier one.
        if (race.empty()) continue;
        int w = intOf(race);
        if (w < 1 || w > RaceCount) continue;
        CourseData& course = model.course(w);
        // Texts are cut to 6 characters. Only the fields for this kind are written, and the other
        // fields are left untouched.
        if (withCurrent) {
            course.CourseLength = util::cutToCharacters(wf.asText("BahnL"), 6);
            course.Current = util::cutToCharacters(wf.asText("StromG"), 6);
        } else {
            course.CourseLength = util::cutToCharacters(wf.asText("BahnLaenge"), 6);
        }
    }
}

} // namespace kw::scoring
