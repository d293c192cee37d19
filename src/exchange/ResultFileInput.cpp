/*
 * Gathers what the result, entry-list and certificate file writers need for one class into a
 * ResultFileInput. It holds the result list, one FileBoat per model entry built from that entry's
 * Segler and Crew records, the legend flags, the regatta's header settings and the class's data.
 * Boats are appended in the order of model.list().
 */
#include "exchange/ResultFileInput.h"

#include "lists/ListKinds.h"
#include "lists/RecordText.h"
#include "scoring/WorkingModel.h"
#include "store/DataModule.h"
#include "util/DecimalText.h"
#include "util/IntegerText.h"
#include "util/Padding.h"

namespace kw::exchange {

using lists::RecordText;

namespace {

std::string homeTown(const std::string& plzOrt) {
    // Strips leading digits and blanks. Example: "24103 Kiel" gives "Kiel", a value of digits and
    // blanks only gives an empty town, and later digits such as those in "Kiel 2" stay.
    const std::size_t start = plzOrt.find_first_not_of("0123456789 ");
    return start == std::string::npos ? std::string() : plzOrt.substr(start);
}

FileBoat fileBoat(const RecordText& s, const RecordText& crew, const lists::FrameData& frame) {
    FileBoat b;
    b.yachtName = s.text("YachtName");
    b.bowNo = s.text("BugNr");
    // The frame flag chooses whether the yacht column shows the yacht name or the bow number.
    b.yacht = frame.YachtNa_SNr ? b.yachtName : b.bowNo;
    b.Ystck = s.text("Ystck");
    b.YstckK = s.text("YstckK");
    // The ratings are formatted with 4, 1, 3 and 1 decimals.
    b.ILC = util::decimalText(s.number("ILC"), 4);
    b.GPH = util::decimalText(s.number("GPH"), 1);
    b.PLT = util::decimalText(s.number("PLT"), 3);
    b.PLD = util::decimalText(s.number("PLD"), 1);
    b.homeTown = homeTown(s.text("StmPLZOrt"));
    b.club = s.text("StmClub");
    b.dsv = s.text("StmDSV");
    b.totalRank = s.text("GesamtRg");
    // There are always six name pairs: three from the Segler record and three from the Crew
    // record, whether or not that record was found. crewRecord tells the writers which case
    // applies.
    for (const char* p : {"Stm", "Vsch", "Vsch2"})
        b.personNames.emplace_back(s.text(std::string(p) + "Name"), s.text(std::string(p) + "VName"));
    for (const char* p : {"Crew4", "Crew5", "Crew6"})
        b.personNames.emplace_back(crew.text(std::string(p) + "Name"), crew.text(std::string(p) + "VName"));
    b.crewRecord = crew.found();
    return b;
}

} // namespace

std::vector<int> ResultFileInput::scoredRaces() const {
    std::vector<int> races;
    // A single-race list gets only its chosen race, and none when that race lies outside 1 to
    // RaceCount; other kinds get every race marked for the class.
    if (kind() == lists::ListKind::SingleRace) {
        if (list.choices.race >= 1 && list.choices.race <= scoring::RaceCount)
            races.push_back(list.choices.race);
        return races;
    }
    for (int w = 1; w <= scoring::RaceCount; ++w)
        if (klass().marks.isMarked(w)) races.push_back(w);
    return races;
}

ResultFileInput collectResultFile(store::DataModule& dm, const scoring::WorkingModel& model,
                                  const lists::FrameData& frame, int classNo,
                                  const lists::ResultChoices& choices) {
    ResultFileInput in;
    in.frame = frame;
    in.list = lists::collectResultList(dm, model, frame, classNo, choices);
    const store::Table& segler = dm.table(store::TableId::Segler);
    const store::Table& crew = dm.table(store::TableId::Crew);
    // Each entry's key looks up both its Segler and its Crew record.
    for (const scoring::ScoreEntry* e : model.list())
        in.files.push_back(fileBoat(RecordText::byKey(segler, {store::Value(e->Key)}),
                                    RecordText::byKey(crew, {store::Value(e->Key)}), frame));

    using scoring::LegendFlag;
    in.rdg = model.Legend.has(LegendFlag::Redress);
    in.dpi = model.Legend.has(LegendFlag::Dpi);
    in.scp = model.Legend.has(LegendFlag::Penalty);
    in.zfp = model.Legend.has(LegendFlag::ZFlag);

    const store::Table& regatta = dm.table(store::TableId::Regatta);
    in.regattaOpen = regatta.isOpen();
    const RecordText r = RecordText::first(regatta);
    in.sideBySide = r.flag("NamenNeben");
    in.KombiWert = r.integer("KombiWert");
    in.CheckIn = r.flag("CheckIn");
    in.GrupArt = r.integer("GrupArt");
    in.htmlExtended = r.flag("HTM_KopfErweit");
    const char* items[] = {"HTM_Club",    "HTM_Veranst", "HTM_ErgKl", "HTM_Datum", "HTM_PktSyst",
                           "HTM_WertArt", "HTM_WFLTR",   "HTM_Jury",  "HTM_Revier"};
    // Nine digits, one a heading line; any other value is the default, every line in size 1.
    std::string sizes = r.text("FontHTMKopf");
    // Example: "1234" has four characters, so all nine lines fall back to size 1.
    if (sizes.size() != 9 || !util::isDigitsOnly(sizes)) sizes = "111111111";
    for (std::size_t i = 0; i < 9; ++i) {
        in.htmlItems[i] = r.flag(items[i]);
        const char digit = sizes[i];
        // Only the digits 1 to 4 are sizes. Example: "121111511" gives 1, 2, 1, 1, 1, 1, 1, 1, 1,
        // because the 5 becomes 1.
        in.htmlSizes[i] = digit >= '1' && digit <= '4' ? digit - '0' : 1;
    }
    const RecordText k = RecordText::byKey(dm.table(store::TableId::Klassen), {store::Value(classNo)});
    in.registered = k.integer("Anz_Segler");
    if (choices.kind == lists::ListKind::SingleRace) {
        // Example: class 3 and race 7 give the key "0307G1"; the course record is read only for
        // single-race lists.
        const std::string key = util::zeroPadded(classNo, 2) + util::zeroPadded(choices.race, 2) + "G1";
        const RecordText w = RecordText::byKey(dm.table(store::TableId::Wf), {store::Value(key)});
        in.courseRecord = w.found();
        in.courseLength = w.text("BahnLaenge");
    }
    return in;
}

} // namespace kw::exchange
