/*
 * Test base for the registration import. It extends the rules fixture with three classes and one
 * protocol. Each import runs a fresh RegistrationImport over the fixture's data module, parameters
 * and rules. Tests read the outcome from the protocol remarks, from the Segler table by SSNr, or
 * as a text snapshot of all six regatta tables.
 */
#pragma once

#include "exchange/RegistrationImport.h"
#include "exchange/RegistrationProtocol.h"
#include "store/RulesFixture.h"
#include "store/TableRows.h"

#include <map>
#include <string>
#include <vector>

namespace kw::exchange::test {

using store::TableId;
using store::View;
using store::ViewId;

// A regatta with the record rules installed and three classes: 1 and 2 primary, 5 secondary. The
// registration map of most tests: class, nationality, sail number, surname, first name, date of
// birth, club, federation number, boat type, yardstick.
class RegistrationFixture : public store::test::RulesFixture {
protected:
    // Every import writes its remarks here, and messagesOf reads them back.
    RegistrationProtocol protocol;

    RegistrationFixture() {
        addClass(1);
        addClass(2);
        addClass(5, "S");
        // The class parameters are rebuilt once, after all three classes exist, so imports and
        // params see them.
        rules.classParamsRebuild().rebuild();
    }

    static RegistrationMap standardMap() {
        RegistrationMap map;
        const char* labels[] = {"Primärklassen-Nr", "LandesKenner",       "Segel-Nr",
                                "Steuermann-Name",  "Steuermann-Vorname", "Steuermann-Geburtstag",
                                "Steuermann-Club",  "Steuermann-DSV-Nr",  "Boots-Typ",
                                "Yardstick"};
        // Columns are numbered from 1 in label order: class is column 1, club column 7, yardstick
        // column 10.
        int column = 1;
        for (const char* label : labels)
            map.add(column++, label);
        return map;
    }

    // Defaults give the standard map, default options and no club directory, so no club number is
    // looked up.
    RegistrationResult import(const std::string& bytes, const RegistrationMap& map = standardMap(),
                              RegistrationOptions options = {},
                              const masterdata::ClubDirectory* clubs = nullptr) {
        return RegistrationImport(dm, params, rules).run(bytes, map, options, clubs, protocol);
    }

    // An empty sail number selects every remark. Otherwise only remarks with exactly that
    // sailNumber are kept, in protocol order.
    std::vector<std::string> messagesOf(const std::string& sailNumber = "") const {
        std::vector<std::string> out;
        for (const RegistrationRemark& r : protocol.remarks())
            if (sailNumber.empty() || r.sailNumber == sailNumber) out.push_back(r.message);
        return out;
    }

    // Every record of the six regatta tables in primary order, as text.
    std::map<std::string, std::vector<std::string>> snapshot() {
        std::map<std::string, std::vector<std::string>> tables;
        for (TableId id : {TableId::Regatta, TableId::Klassen, TableId::Segler, TableId::Ergeb, TableId::Wf,
                           TableId::Crew}) {
            store::Table& t = dm.table(id);
            std::vector<std::string>& rows = tables[t.name()];
            // Each record becomes one line of field texts, each ended by "|", so two snapshots are
            // equal only if every field of every record matches.
            for (store::RecordId r : t.ordered(std::string()).ids()) {
                std::string line;
                for (const store::Value& v : t.record(r))
                    line += store::valueText(v) + "|";
                rows.push_back(line);
            }
        }
        return tables;
    }

    // Field of the entry with this key.
    std::string field(const std::string& key, const char* name) {
        // Linear scan of the Segler table by SSNr. An unknown key records a nonfatal test failure
        // and yields an empty string.
        store::TableRows rows(dm.table(TableId::Segler));
        for (store::RecordId id : rows.ids())
            if (rows.text(id, "SSNr") == key) return rows.text(id, name);
        ADD_FAILURE() << "no entry " << key;
        return {};
    }

    // SSNr of every entry, in the order TableRows lists them.
    std::vector<std::string> keys() {
        store::TableRows rows(dm.table(TableId::Segler));
        std::vector<std::string> out;
        for (store::RecordId id : rows.ids())
            out.push_back(rows.text(id, "SSNr"));
        return out;
    }
};

} // namespace kw::exchange::test
