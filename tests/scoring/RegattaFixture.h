/*
 * Builds an in-memory regatta for the ScoringEngine tests. It creates the Regatta, Klassen,
 * Segler, Ergeb and Wf tables, opens their views, and offers helpers that insert class, entry,
 * result and protocol records and read single fields back. addClass writes both the class record
 * and the matching ClassParams entry, because the engine is given the params separately from the
 * tables. The engine is declared last and is built over the fixture's own tables, params,
 * platform, error context and a GroupFinalLinks without groups or finals.
 */
#pragma once

#include "platform/Platform.h"
#include "scoring/GroupFinalLinks.h"
#include "scoring/ScoringEngine.h"
#include "store/ClassParams.h"
#include "store/DataModule.h"
#include "store/StoreFixture.h"
#include "support/ScriptedPlatform.h"
#include "util/ErrorContext.h"

#include <string>
#include <vector>

namespace kw::scoring::test {

// A small regatta built in memory for the engine tests: the regatta tables in a temporary folder,
// their views open, class parameters filled for the classes added.
struct RegattaFixture {
    RegattaFixture() {
        for (store::TableId id : {store::TableId::Regatta, store::TableId::Klassen, store::TableId::Segler,
                                  store::TableId::Ergeb, store::TableId::Wf})
            tables.create(id);
        for (store::ViewId id : {store::ViewId::Regatta, store::ViewId::Klass, store::ViewId::Segler,
                                 store::ViewId::Ergeb, store::ViewId::Wf})
            tables.openView(id);
        // One regatta record is inserted and posted; a test can reach it later with first() and
        // edit it.
        store::View& regatta = view(store::ViewId::Regatta);
        regatta.insert();
        regatta.setText("Sprache", "Deutsch");
        regatta.post();
    }

    store::View& view(store::ViewId id) { return tables.dm.view(id); }

    // A class with the kind of scoring and result, the points system and the kind "P" or "S".
    void addClass(int n, const std::string& scoring = "K", const std::string& result = "R",
                  const std::string& kind = "P", const std::string& system = "LPS") {
        store::View& k = view(store::ViewId::Klass);
        k.insert();
        k.setInt("KlNr", n);
        k.setText("KlName", "Klasse " + std::to_string(n));
        k.setText("Wert_Art", scoring);
        k.setText("Erg_Art", result);
        k.setText("Pkt_System", system);
        k.setText("Kl_Art", kind);
        // Fifteen zero marks, the same width the run writes back, as in "111000000000000".
        k.setText("Gewert_Wf", "000000000000000");
        k.setText("StartZeit", "10:00:00");
        k.setBool("PrimWert", true);
        k.post();
        // params.at(n) is filled with the same kinds and points system the record got, parsed by
        // the store functions.
        store::ClassParam& p = params.at(n);
        p.Defined = true;
        p.ScoringKind = store::scoringKindOf(scoring);
        p.ResultKind = store::resultKindOf(result);
        p.PointsSystem = store::pointsSystemOf(system);
        p.ClassKind = store::classKindOf(kind);
        p.TakeOverPrimary = true;
    }

    // An entry; its key is the sail number in a fixed width.
    std::string addEntry(const std::string& sailNo, int primary, std::vector<int> secondary = {},
                         const std::string& yardstick = "") {
        // The key is "00", then the sail number right-aligned in 10 characters, then "GER&&&", the
        // primary class in two digits and "00". For example, sail "101" in class 3 gives "00",
        // seven spaces and "101GER&&&0300".
        std::string key = "00" + std::string(10 - sailNo.size(), ' ') + sailNo + "GER&&&" +
                          (primary < 10 ? "0" : "") + std::to_string(primary) + "00";
        store::View& s = view(store::ViewId::Segler);
        s.insert();
        s.setText("SSNr", key);
        s.setText("Nat", "GER");
        s.setText("SNr", sailNo);
        s.setText("StmName", "Name" + sailNo);
        s.setText("PKl", std::to_string(primary));
        for (std::size_t i = 0; i < secondary.size(); ++i)
            s.setText("SK" + std::to_string(i + 1), std::to_string(secondary[i]));
        s.setText("Ystck", yardstick);
        s.post();
        return key;
    }

    // A result row; fields are given as name/value pairs.
    void addResult(const std::string& key, int w, std::vector<std::pair<std::string, std::string>> fields,
                   int wf = 0) {
        store::View& e = view(store::ViewId::Ergeb);
        e.insert();
        e.setText("SSNr", key);
        e.setInt("Wfx", w);
        // Wf defaults to Wfx; passing a different wf stores the result under one race number while
        // it counts for another.
        e.setInt("Wf", wf == 0 ? w : wf);
        for (auto& [name, value] : fields)
            e.setText(name, value);
        e.post();
    }

    void addProtocol(const std::string& key, int classNo, int race, const std::string& kind,
                     std::vector<std::pair<std::string, std::string>> fields = {}) {
        store::View& w = view(store::ViewId::Wf);
        w.insert();
        w.setText("KlWf", key);
        w.setText("KlNr", std::to_string(classNo));
        w.setText("WfNr", std::to_string(race));
        w.setText("WfArt", kind);
        for (auto& [name, value] : fields)
            w.setText(name, value);
        w.post();
    }

    std::string result(const std::string& key, int w, const std::string& field) {
        store::View& e = view(store::ViewId::Ergeb);
        if (!e.findKey({key, w})) return "<none>";
        return e.asText(field);
    }
    std::string entry(const std::string& key, const std::string& field) {
        store::View& s = view(store::ViewId::Segler);
        return s.findKey({key}) ? s.asText(field) : "<none>";
    }
    std::string klass(int n, const std::string& field) {
        store::View& k = view(store::ViewId::Klass);
        return k.findKey({n}) ? k.asText(field) : "<none>";
    }
    std::string protocol(const std::string& key, const std::string& field) {
        store::View& w = view(store::ViewId::Wf);
        return w.findKey({key}) ? w.asText(field) : "<none>";
    }

    store::test::StoreFixture tables;
    store::ClassParams params;
    kw::test::ScriptedPlatform platform;
    util::ErrorContext errors;
    GroupFinalLinks noGroupsOrFinals;
    // Members are initialised in declaration order, so the engine, declared last, gets references
    // to members that are already built.
    ScoringEngine engine{tables.dm, params, platform.platform, errors, noGroupsOrFinals};
};

} // namespace kw::scoring::test
