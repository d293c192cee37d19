#pragma once

#include "store/RulesFixture.h"

#include <string>

namespace kw::masterdata::test {

using platform::Answer;
using platform::MsgKind;
using store::TableId;
using store::View;
using store::ViewId;

// The tables of the record-rules fixture with helpers that store clubs and boat types through the
// pages' views, so that the real record rules build their keys.
class MasterFixture : public store::test::RulesFixture {
protected:
    void addClub(const std::string& club, const std::string& number, const std::string& name = "",
                 const std::string& remark = "") {
        View& c = view(ViewId::Clubs);
        ASSERT_TRUE(c.insert());
        c.setText("Club", club);
        c.setText("DSVNr", number);
        c.setText("ClubName", name);
        c.setText("Bemerkung", remark);
        ASSERT_TRUE(c.post()) << club << " " << number;
    }
    void addBoat(const std::string& boat, int yardstick, const std::string& active = "x") {
        View& b = view(ViewId::Boote);
        ASSERT_TRUE(b.insert());
        b.setText("Boot", boat);
        b.setInt("Yst", yardstick);
        b.setText("Aktiv", active);
        ASSERT_TRUE(b.post()) << boat;
    }
};

} // namespace kw::masterdata::test
