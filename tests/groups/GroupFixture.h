#pragma once

#include "groups/GroupFinalScoring.h"
#include "groups/GroupsAndFinals.h"
#include "groups/TSheetFinale.h"
#include "groups/TSheetGruppen.h"
#include "platform/Platform.h"
#include "scoring/RegattaFixture.h"
#include "store/ClassParams.h"
#include "store/DataModule.h"
#include "store/TableRows.h"

#include <string>
#include <vector>

namespace kw::groups::test {

// A regatta in memory with group and final scoring: the tables, the class parameters, the group
// settings and final parameters, and a scoring engine that scores group and final classes.
struct GroupFixture : scoring::test::RegattaFixture {
    GroupFixture() {
        for (store::ViewId id : {store::ViewId::SeGr, store::ViewId::SeMei})
            tables.openView(id);
    }

    // A class marked for group scoring or for the final.
    void addMarkedClass(int n, const std::string& kind, bool group, bool final, int discards = 0) {
        addClass(n, "K", "R", kind);
        store::View& k = view(store::ViewId::Klass);
        k.findKey({n});
        k.edit();
        k.setBool("GR_Wert", group);
        k.setBool("MO-F", final);
        k.setInt("Anz_Strei", discards);
        k.post();
        params.at(n).GroupScoring = group;
        params.at(n).Final = final;
        params.at(n).Discards = std::int16_t(discards);
        params.at(n).TakeOverPrimary = false;
    }

    void setClassMarks(int n, const std::string& marks) {
        store::View& k = view(store::ViewId::Klass);
        k.findKey({n});
        k.edit();
        k.setText("Gewert_Wf", marks);
        k.post();
    }

    void setEntry(const std::string& key, const std::string& field, const std::string& value) {
        store::View& s = view(store::ViewId::Segler);
        s.findKey({key});
        s.edit();
        s.setText(field, value);
        s.post();
    }

    // Every record of the regatta tables as a line of its field texts, to compare before and after
    // a refused step.
    std::vector<std::string> snapshot() {
        std::vector<std::string> all;
        for (store::TableId id : {store::TableId::Regatta, store::TableId::Klassen, store::TableId::Segler,
                                  store::TableId::Ergeb, store::TableId::Wf}) {
            store::TableRows rows(tables.dm.table(id));
            for (store::RecordId r : rows.ids()) {
                std::string line;
                for (const store::Value& v : rows.record(r))
                    line += store::valueText(v) + "|";
                all.push_back(line);
            }
        }
        return all;
    }
    // The points of a race result without the marker letter.
    std::string points(const std::string& key, int w) {
        std::string text = result(key, w, "WfPkt");
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
        return text;
    }

    GroupsAndFinals state{tables.dm, params};
    GroupFinalScoring links{state, platform.messages};
    scoring::ScoringEngine groupEngine{tables.dm, params, platform.platform, errors, links};
};

} // namespace kw::groups::test
