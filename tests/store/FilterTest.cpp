/*
 * Tests that Filter::parse turns a filter expression into a predicate, checked against Record
 * values, for the named filter builders and for hand-written text, and that malformed text throws
 * StoreError before any lookup. seglerRecord builds a Segler record that holds only the fields it
 * is given, and each FilterCase pairs an expression with a record and the expected result. The
 * builders are used by name and are judged only by what their output matches.
 */
#include "store/Filter.h"
#include "store/NamedFilters.h"
#include "store/TableLayouts.h"

#include <gtest/gtest.h>

namespace kw::store {
namespace {

// Sizes the record to the Segler layout's field count, so every field the caller does not list
// keeps a default-constructed Value. Each listed name is turned into a column index through
// requireField.
Record seglerRecord(std::initializer_list<std::pair<const char*, Value>> values) {
    const TableLayout& l = layoutOf(TableId::Segler);
    Record r(static_cast<std::size_t>(l.fieldCount()));
    for (const auto& [name, v] : values)
        r[static_cast<std::size_t>(l.requireField(name))] = v;
    return r;
}

struct FilterCase {
    std::string expression;
    Record record;
    bool expected;
};

// The cases pin down the edges. A class filter is an exact match, so "13" fails for 3, while "03"
// passes because the comparison is numeric. A class range includes both ends, 2 and 10. A count
// range includes 1 but excludes 10. allClassFilter(4) hits any of the SK columns but not "14". A
// record with no Count never matches.
TEST(Filter, EveryFormTheProgramUses) {
    const TableLayout& s = layoutOf(TableId::Segler);
    auto pkl = [](const char* v) { return seglerRecord({{"PKl", std::string(v)}}); };
    std::vector<FilterCase> cases{
        {classFilter(3), pkl("3"), true},
        {classFilter(3), pkl("13"), false},
        {classFilter(3), pkl(""), false},
        {"PKl = 3", seglerRecord({{"PKl", std::string("03")}}), true}, // numeric comparison
        {classFilter(16), pkl("15"), false},
        {classRangeFilter(2, 10), pkl("2"), true},
        {classRangeFilter(2, 10), pkl("10"), true},
        {classRangeFilter(2, 10), pkl("11"), false},
        {classRangeFilter(2, 10), pkl("1"), false},
        {allClassFilter(4), seglerRecord({{"PKl", std::string("1")}, {"SK3", std::string("4")}}), true},
        {allClassFilter(4), seglerRecord({{"PKl", std::string("1")}, {"SK5", std::string("4")}}), true},
        {allClassFilter(4), seglerRecord({{"PKl", std::string("1")}, {"SK2", std::string("14")}}), false},
        {countFilter(3000), seglerRecord({{"Count", 3000}}), true},
        {countFilter(3000), seglerRecord({{"Count", 4000}}), false},
        {countRangeFilter(1, 10), seglerRecord({{"Count", 9}}), true},
        {countRangeFilter(1, 10), seglerRecord({{"Count", 10}}), false},
        {countRangeFilter(1, 10), seglerRecord({{"Count", 1}}), true},
        {countRangeFilter(1, 10), seglerRecord({}), false},
    };
    // Streaming the expression names the failing case in the test output.
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, Filter::parse(c.expression, s).matches(c.record)) << c.expression;
}

TEST(Filter, RaceProtocolAndTextForms) {
    const TableLayout& e = layoutOf(TableId::Ergeb);
    Record r(static_cast<std::size_t>(e.fieldCount()));
    r[static_cast<std::size_t>(e.requireField("Wf"))] = 2;
    // This is the 22-character entry key that ssnrKey("123", "", 3, 0) produces, and it is
    // compared as whole text, blanks included.
    r[static_cast<std::size_t>(e.requireField("SSNr"))] = std::string("00       123###&&&0300");
    EXPECT_TRUE(Filter::parse(raceFilter(2), e).matches(r));
    EXPECT_FALSE(Filter::parse(raceFilter(12), e).matches(r));
    EXPECT_TRUE(Filter::parse("SSNr = '00       123###&&&0300'", e).matches(r));
    EXPECT_FALSE(Filter::parse("SSNr = '00       123###&&&0301'", e).matches(r));

    const TableLayout& w = layoutOf(TableId::Wf);
    Record p(static_cast<std::size_t>(w.fieldCount()));
    p[static_cast<std::size_t>(w.requireField("KlNr"))] = std::string("12");
    EXPECT_TRUE(Filter::parse(protocolClassFilter(12), w).matches(p));
    EXPECT_FALSE(Filter::parse(protocolClassFilter(1), w).matches(p));

    const TableLayout& c = layoutOf(TableId::Clubs);
    Record club(static_cast<std::size_t>(c.fieldCount()));
    club[static_cast<std::size_t>(c.requireField("Club"))] = std::string("O'NEIL");
    // A quote inside the text: doubled by the builder, and also taken as written.
    EXPECT_TRUE(Filter::parse(textFilter("Club", "O'NEIL"), c).matches(club));
    // The same quote left undoubled inside the literal is also accepted.
    EXPECT_TRUE(Filter::parse("Club = 'O'NEIL'", c).matches(club));
    // The lowercase literal fails, so text comparison is case-sensitive.
    EXPECT_FALSE(Filter::parse("Club = 'o''neil'", c).matches(club)); // exact case

    const TableLayout& b = layoutOf(TableId::Boote);
    Record boat(static_cast<std::size_t>(b.fieldCount()));
    boat[static_cast<std::size_t>(b.requireField("Boot"))] = std::string("Pirat");
    EXPECT_TRUE(Filter::parse("Boot = 'Pirat'", b).matches(boat));
}

// The refused forms are: a missing operand, an unknown field, "==", a trailing statement, a
// dangling OR, an unterminated quote and parentheses.
TEST(Filter, TextThatIsNotAFilterIsRefusedAndNeverReachesTheStore) {
    const TableLayout& s = layoutOf(TableId::Segler);
    for (const char* bad : {"PKl = ", "Nosuch = 1", "PKl == 3", "PKl = 3; DROP TABLE Segler", "PKl = 3 or",
                            "SSNr = 'abc", "(PKl = 3)"})
        EXPECT_THROW(Filter::parse(bad, s), StoreError) << bad;
    // An empty expression gives a filter that accepts every record.
    EXPECT_TRUE(Filter::parse("", s).matchesAll());
    // Field names and OR are matched without regard to case. Only SK1 is set, so the match comes
    // from the right-hand side.
    EXPECT_TRUE(Filter::parse("pkl = 3 OR sk1 = 3", s).matches(seglerRecord({{"SK1", std::string("3")}})));
}

} // namespace
} // namespace kw::store
