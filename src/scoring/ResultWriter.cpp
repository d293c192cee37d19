#include "scoring/ResultWriter.h"

#include "scoring/PointsText.h"
#include "store/ClassCodes.h"
#include "store/ClassParams.h"
#include "store/DataModule.h"
#include "store/NamedFilters.h"
#include "store/RecordByKey.h"
#include "store/TableLayouts.h"
#include "store/ViewStateGuard.h"
#include "util/DecimalText.h"
#include "util/IntegerText.h"
#include "util/Padding.h"
#include "util/TimeText.h"
#include "util/Utf8.h"

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

namespace kw::scoring {

using store::View;
using store::ViewId;

namespace {

void postOrCancel(View& view) {
    if (!view.post()) view.cancel();
}

std::string timeOrEmpty(std::int32_t seconds) {
    return seconds > 0 ? util::secondsToTimeText(seconds) : "";
}

// A text as a field of the view stores it: cut to the field's width in characters.
std::string storedForm(const View& view, int field, const std::string& text) {
    const auto width = std::size_t(view.layout().field(field).width);
    return text.size() <= width ? text : util::cutToCharacters(text, width);
}

// The fields of a result that the write-back compares and writes, found once: a large class writes
// them for every result of every race.
struct ResultFields {
    int BerechRang, BerechZeit, GesegZeit, WfPkt;
};

const ResultFields& resultFields() {
    static const ResultFields fields = [] {
        const store::TableLayout& l = store::layoutOf(store::TableId::Ergeb);
        return ResultFields{l.requireField("BerechRang"), l.requireField("BerechZeit"),
                            l.requireField("GesegZeit"), l.requireField("WfPkt")};
    }();
    return fields;
}

// The texts the run writes into one result, made once: they are compared with the stored ones and
// written when they differ. A rank or sailed time the run has none of keeps the stored text.
struct ResultTexts {
    std::optional<std::string> Rank;
    std::string Corrected;
    std::optional<std::string> Sailed;
    std::string Points;
};

ResultTexts textsOf(const RaceResult& r) {
    ResultTexts t;
    if (r.hasCode())
        t.Rank = PenaltyCodes::text(r.Code);
    else if (r.ResultRank > 0)
        t.Rank = std::to_string(r.ResultRank);
    t.Corrected = timeOrEmpty(r.Corrected);
    if (r.Elapsed > 0) t.Sailed = util::secondsToTimeText(r.Elapsed);
    t.Points = PointsText::raceText(r);
    return t;
}

// True when the current result holds these texts already: fixed races and races scored again
// without a change cost no write.
bool holdsTexts(const View& ergeb, const ResultTexts& t) {
    const ResultFields& f = resultFields();
    auto holds = [&](int field, const std::string& text) {
        return ergeb.asText(field) == storedForm(ergeb, field, text);
    };
    return (!t.Rank || holds(f.BerechRang, *t.Rank)) && holds(f.BerechZeit, t.Corrected) &&
           (!t.Sailed || holds(f.GesegZeit, *t.Sailed)) && holds(f.WfPkt, t.Points);
}

void writeTexts(View& ergeb, const ResultTexts& t) {
    const ResultFields& f = resultFields();
    if (t.Rank) ergeb.setText(f.BerechRang, *t.Rank);
    ergeb.setText(f.BerechZeit, t.Corrected);
    if (t.Sailed) ergeb.setText(f.GesegZeit, *t.Sailed);
    ergeb.setText(f.WfPkt, t.Points);
}

} // namespace

ResultWriter::ResultWriter(store::DataModule& dm, store::ClassParams& params) : dm_(dm), params_(params) {}

void ResultWriter::write(const WorkingModel& model, const WriteBack& run) {
    store::BulkUpdate bulk(dm_);
    std::set<int> touched = writeEntries(model, run);
    writeResults(model, run);
    writeClasses(touched, run);
    writeProtocols(model, run);
    bulk.commit();
}

std::set<int> ResultWriter::writeEntries(const WorkingModel& model, const WriteBack& run) {
    View& segler = dm_.view(ViewId::Segler);
    store::RecordByKey records(segler);
    std::set<int> touched;
    const int rankField = segler.field("GesamtRg"), totalField = segler.field("GesamtPk"),
              rankingField = segler.field("RLPk");
    for (const ScoreEntry* entry : model.list()) {
        if (!records.find({entry->Key}) || !segler.edit()) continue;
        for (const char* field : {"PKl", "SK1", "SK2", "SK3", "SK4", "SK5"}) {
            int classNo = int(util::parseIntegerEmptyIsZero(segler.asText(field)).value_or(0));
            if (store::ClassParams::isClassNumber(classNo)) touched.insert(classNo);
        }
        const int rank = entry->OverallRank < 1 ? 0 : entry->OverallRank;
        const std::string total = PointsText::totalText(entry->Total);
        const std::string ranking = run.RankingList ? PointsText::rankingText(entry->TieMark) : "";
        // An entry whose stored totals are what the run would write is left alone.
        if (!segler.isNull(rankField) && segler.asInt(rankField) == rank &&
            segler.asText(totalField) == storedForm(segler, totalField, total) &&
            segler.asText(rankingField) == storedForm(segler, rankingField, ranking)) {
            segler.cancel();
            continue;
        }
        segler.setInt(rankField, rank);
        segler.setText(totalField, total);
        segler.setText(rankingField, ranking);
        postOrCancel(segler);
    }
    return touched;
}

void ResultWriter::writeResults(const WorkingModel& model, const WriteBack& run) {
    View& ergeb = dm_.view(ViewId::Ergeb);
    store::RecordByKey records(ergeb);
    // The changed results are written in the order the table file holds them, so that each of its
    // pages is changed once and in turn, however the boats are ranked.
    std::vector<ResultTexts> texts;
    std::vector<std::pair<store::Bookmark, std::size_t>> changed; // where, and which of the texts
    std::vector<store::Value> key(2); // one key for every lookup: its text keeps its room
    const std::size_t most = model.list().size() * static_cast<std::size_t>(std::max(model.LargestWfx, 0));
    texts.reserve(most);
    changed.reserve(most);
    for (const ScoreEntry* entry : model.list()) {
        key[0] = entry->Key;
        for (int w = 1; w <= model.LargestWfx; ++w) {
            if (!run.Marks.isMarked(w)) continue;
            key[1] = w;
            if (records.find(key)) {
                ResultTexts result = textsOf(entry->race(w));
                if (holdsTexts(ergeb, result)) continue;
                changed.emplace_back(ergeb.bookmark(), texts.size());
                texts.push_back(std::move(result));
            } else if (run.Marks.at(w) == RaceMark::FleetFinal && run.FleetFinalNotSailed) {
                insertNotSailedResult(ergeb, *entry, w, run);
            }
        }
    }
    std::sort(changed.begin(), changed.end(),
              [](const auto& a, const auto& b) { return a.first.id < b.first.id; });
    for (const auto& [mark, which] : changed) {
        if (!ergeb.gotoBookmark(mark) || !ergeb.edit()) continue;
        writeTexts(ergeb, texts[which]);
        postOrCancel(ergeb);
    }
}

void ResultWriter::insertNotSailedResult(View& ergeb, const ScoreEntry& entry, int w, const WriteBack& run) {
    if (!ergeb.insert()) return;
    ergeb.setText("SSNr", entry.Key);
    ergeb.setInt("Wfx", w);
    ergeb.setInt("Wf", w);
    ergeb.setText("GesegRang", "0");
    writeTexts(ergeb, textsOf(entry.race(w)));
    ergeb.setText("BerechRang", "0");
    ergeb.setText("PKlGr", std::to_string(run.ClassNo));
    postOrCancel(ergeb);
}

void ResultWriter::writeClasses(const std::set<int>& touched, const WriteBack& run) {
    View& klass = dm_.view(ViewId::Klass);
    store::RecordByKey records(klass);
    for (int classNo : touched) {
        if (classNo == run.ClassNo) continue;
        params_.at(classNo).Scored = false;
        if (!records.find({classNo}) || !klass.edit()) continue;
        klass.setText("Gewert_Ok", "N");
        postOrCancel(klass);
    }
    store::ClassParam& current = params_.at(run.ClassNo);
    current.Scored = true;
    if (!records.find({run.ClassNo}) || !klass.edit()) return;
    klass.setText("Gewert_Ok", "J");
    klass.setBool("PrimWert", current.TakeOverPrimary);
    if (!run.RescoreEarlierGroup) {
        klass.setText("Gewert_Wf", run.Marks.text());
        klass.setInt("Anz_Strei", run.Discards);
    }
    postOrCancel(klass);
}

void ResultWriter::convertOldValidRaces(View& wf) {
    std::vector<std::string> oldKeys;
    for (wf.first(); !wf.eof(); wf.next()) {
        const store::RaceStatus status = store::raceStatusOf(wf.asText("WfArt"));
        if (status == store::RaceStatus::OldFull || status == store::RaceStatus::OldShort)
            oldKeys.push_back(wf.asText("KlWf"));
    }
    for (const std::string& key : oldKeys) {
        if (!wf.findKey({key}) || !wf.edit()) continue;
        wf.setText("KlWf", key.substr(0, 4) + "G1");
        wf.setText("WfArt", store::textOf(store::RaceStatus::Valid));
        try {
            postOrCancel(wf);
        } catch (const store::KeyViolation&) {
            // A valid record of that race exists already; the old one stays as it was.
            wf.cancel();
        }
    }
}

void ResultWriter::writeProtocols(const WorkingModel& model, const WriteBack& run) {
    View& wf = dm_.view(ViewId::Wf);
    store::ViewStateGuard guard(wf);
    wf.setIndex("");
    store::filterProtocolsOfClass(wf, run.ClassNo);
    wf.setFiltered(true);
    convertOldValidRaces(wf);
    auto keyOf = [&](int w) { return util::zeroPadded(run.ClassNo, 2) + util::zeroPadded(w, 2) + "G1"; };
    // The valid protocols of the races the run scored get their counts below; only the other ones lose
    // theirs here, so that a protocol whose counts stay as they were is not written at all.
    std::set<std::string> runKeys;
    for (int w = 1; w <= RaceCount; ++w)
        if (run.Marks.isMarked(w)) runKeys.insert(keyOf(w));
    std::vector<std::string> validKeys;
    for (wf.first(); !wf.eof(); wf.next())
        if (store::raceStatusOf(wf.asText("WfArt")) == store::RaceStatus::Valid)
            validKeys.push_back(wf.asText("KlWf"));
    for (const std::string& key : validKeys) {
        if (runKeys.count(key) || !wf.findKey({key}) || !wf.edit()) continue;
        for (const char* field : {"SegGemeldet", "SegGestartet", "SegGezeitet", "PkDnf", "PkDna"})
            wf.setNull(field);
        postOrCancel(wf);
    }
    for (int w = 1; w <= RaceCount; ++w) {
        if (!run.Marks.isMarked(w)) continue;
        const std::string key = keyOf(w);
        wf.setFiltered(false);
        bool found = wf.findKey({key});
        if (!(found ? wf.edit() : wf.insert())) continue;
        if (!found) {
            wf.setText("KlWf", key);
            wf.setText("KlNr", std::to_string(run.ClassNo));
            wf.setText("WfNr", std::to_string(w));
            wf.setText("WfArt", store::textOf(store::RaceStatus::Valid));
        }
        const RaceCounts& counts = model.counts(w);
        wf.setText("SegGemeldet", std::to_string(counts.Entered));
        wf.setText("SegGestartet", std::to_string(counts.Started));
        wf.setText("SegGezeitet", std::to_string(counts.Finished));
        wf.setText("PkDnf", counts.DnfPoints > 0 ? util::fixedPointText(counts.DnfPoints, 5, 1) : "");
        wf.setText("PkDna", counts.DnaPoints > 0 ? util::fixedPointText(counts.DnaPoints, 5, 1) : "");
        postOrCancel(wf);
    }
}

} // namespace kw::scoring
