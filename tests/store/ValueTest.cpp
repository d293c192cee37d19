// A field value of the table store: texts short enough to sit in the value and longer ones on the
// heap behave alike; copies, moves and comparisons act as on std::string, int, bool and double; the
// reading helpers give each kind's meaning.

#include "store/Value.h"
#include "store/RecordOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace kw::store {
namespace {

// Texts around the longest one kept in the value itself (6 bytes) and around the longest length a
// heap block keeps in one byte (254), with bytes of every range.
const std::string kTexts[] = {
    "",
    "A",
    "ABCDE",    // 5
    "ABCDEF",   // 6: the longest inline
    "ABCDEFG",  // 7: the shortest on the heap
    "ABCDEFGH", // 8
    "12:34:56",
    "ABCDEFGHIJKLMN",       // 14
    "ABCDEFGHIJKLMNO",      // 15
    std::string("a\0b", 3), // a zero byte inside
    std::string("ab\0", 3), // a zero byte at the end
    std::string(6, '\0'),
    std::string(7, '\0'),
    "M\xC3\xBCller", // UTF-8
    std::string(254, 'y'),
    std::string(255, 'y'),
    std::string(256, 'y'),
    std::string(1000, 'z'),
    std::string(6, '\xff'),
    std::string(7, '\xff'),
    std::string(14, '\xff'),
    std::string(15, '\xff'),
};

int sign(int c) {
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

std::uint64_t bits(double d) {
    return std::bit_cast<std::uint64_t>(d);
}

TEST(Value, TextsOfEveryLengthAreHeldAsGiven) {
    for (const std::string& text : kTexts) {
        SCOPED_TRACE(text.size());
        const Value v(text);
        EXPECT_TRUE(v.isText());
        EXPECT_EQ(Value::Kind::Text, v.kind());
        EXPECT_FALSE(v.isNull() || v.isShort() || v.isLogical() || v.isNumber());
        EXPECT_EQ(text, v.text());
        EXPECT_EQ(text, Value(std::string_view(text)).text());
        EXPECT_EQ(text, valueText(v));
        // An empty text is a text, not null.
        EXPECT_FALSE(isNull(v));
        // A short text's bytes are in the value itself (a statement bound to them reads them there
        // while the value stays in place); a longer one's are not.
        const auto* begin = reinterpret_cast<const char*>(&v);
        const bool inValue = v.text().data() >= begin && v.text().data() + text.size() <= begin + sizeof v;
        EXPECT_EQ(text.size() <= Value::kInlineText, inValue);
    }
}

TEST(Value, CopiesAndMovesOfTextsKeepTheirBytes) {
    for (const std::string& text : kTexts) {
        SCOPED_TRACE(text.size());
        // A copy owns its bytes: it outlives the value it was made from.
        auto source = std::make_unique<Value>(text);
        Value copy(*source);
        EXPECT_NE(source->text().data(), copy.text().data());
        source.reset();
        EXPECT_EQ(text, copy.text());

        // A move takes a long text's block over as it is.
        const char* block = copy.text().data();
        Value moved(std::move(copy));
        EXPECT_EQ(text, moved.text());
        EXPECT_TRUE(copy.isNull());
        EXPECT_EQ(text.size() > Value::kInlineText, moved.text().data() == block);

        // Assignments over each form of text and over other kinds.
        for (const Value& before :
             {Value("short"), Value(std::string(40, 'h')), Value(3), Value(), Value(1.5)}) {
            Value assigned = before;
            assigned = moved;
            EXPECT_EQ(text, assigned.text());
            Value moveAssigned = before;
            moveAssigned = Value(text);
            EXPECT_EQ(text, moveAssigned.text());
            // And the other way: a text replaced by another kind.
            Value replaced(text);
            replaced = before;
            EXPECT_TRUE(replaced.identical(before));
        }

        Value self(text);
        const Value& alias = self;
        self = alias;
        EXPECT_EQ(text, self.text());
        Value& same = self;
        self = std::move(same);
        EXPECT_EQ(text, self.text());
    }
}

TEST(Value, RecordsKeepTheirValuesWhenTheyGrowAndAreCopied) {
    Record r;
    for (int i = 0; i < 100; ++i)
        r.push_back(i % 3 == 0   ? Value(std::to_string(i))
                    : i % 3 == 1 ? Value(std::string(20 + i, 'x'))
                                 : Value(i));
    const Record copy = r;
    for (int i = 0; i < 100; ++i) {
        const Value expected = i % 3 == 0   ? Value(std::to_string(i))
                               : i % 3 == 1 ? Value(std::string(20 + i, 'x'))
                                            : Value(i);
        EXPECT_EQ(expected, r[std::size_t(i)]) << i;
        EXPECT_EQ(expected, copy[std::size_t(i)]) << i;
    }
    EXPECT_EQ(r, copy);
}

TEST(Value, TextsCompareByteByByteAsStdString) {
    for (const std::string& a : kTexts)
        for (const std::string& b : kTexts) {
            SCOPED_TRACE(a.size());
            SCOPED_TRACE(b.size());
            const Value va(a), vb(b);
            EXPECT_EQ(a == b, va == vb);
            EXPECT_EQ(a == b, va.identical(vb));
            EXPECT_EQ(a < b, va < vb);
            EXPECT_EQ(sign(a.compare(b)), compareValues(va, vb));
        }
    // Texts alike up to the last byte, on either side of the inline limit.
    for (std::size_t n : {1u, 6u, 7u, 14u, 15u, 40u, 255u}) {
        const std::string a(n, 'k');
        std::string b = a;
        b.back() = 'l';
        EXPECT_TRUE(Value(a) < Value(b)) << n;
        EXPECT_FALSE(Value(a) == Value(b)) << n;
        EXPECT_EQ(-1, compareValues(Value(a), Value(b))) << n;
    }
}

// Records are sorted by these values to compare two tables' contents whatever their row order.
TEST(Value, SortsByKindThenByValue) {
    const Record ascending = {Value(),     Value(""),   Value("a"), Value(std::string(20, 'a')),
                              Value("b"),  Value(-5),   Value(7),   Value(false),
                              Value(true), Value(-1.5), Value(2.0)};
    for (std::size_t i = 0; i < ascending.size(); ++i)
        for (std::size_t j = 0; j < ascending.size(); ++j) {
            EXPECT_EQ(i < j, ascending[i] < ascending[j]) << i << " " << j;
        }
    Record shuffled(ascending.rbegin(), ascending.rend());
    std::swap(shuffled[1], shuffled[6]);
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(ascending, shuffled);
}

TEST(Value, NumbersAreKeptToTheBitAndCompareAsBefore) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    using limits = std::numeric_limits<double>;
    const double numbers[] = {
        0.0,
        -0.0,
        1.5,
        -2.25,
        0.1,
        limits::max(),
        limits::lowest(),
        limits::min(),
        -limits::min(),
        limits::denorm_min(),
        -limits::denorm_min(),
        std::bit_cast<double>(std::uint64_t(0x000FFFFFFFFFFFFF)), // the largest denormal
        std::bit_cast<double>(std::uint64_t(0x800FFFFFFFFFFFFF)),
        limits::infinity(),
        -limits::infinity()};
    for (double d : numbers) {
        SCOPED_TRACE(d);
        const Value v(d);
        EXPECT_TRUE(v.isNumber());
        EXPECT_EQ(Value::Kind::Number, v.kind());
        EXPECT_EQ(bits(d), bits(v.number()));
        EXPECT_EQ(bits(d), bits(Value(v).number()));
        EXPECT_TRUE(v.identical(Value(d)));
        EXPECT_TRUE(v == Value(d));
    }
    struct Case {
        const char* name;
        Value a, b;
        bool equal, identical;
        int order; // compareValues
    };
    const Case cases[] = {
        {"minus zero and zero", 0.0, -0.0, true, false, 0},
        {"a NaN and itself", nan, nan, false, true, 0},
        {"a NaN and a number", nan, 1.0, false, false, 0},
        {"two numbers", 1.5, 2.0, false, false, -1},
        {"a Number and the same Short", 1.0, 1, false, false, 0},
        {"a Short and a greater Number", 1, 1.5, false, false, -1},
        {"a Logical and a Short", true, 1, false, false, 0},
        {"null and zero", Value(), 0, false, false, -1},
        {"null and an empty text", Value(), "", false, false, -1},
        {"two nulls", Value(), Value(), true, true, 0},
        {"false and true", false, true, false, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.equal, c.a == c.b);
        EXPECT_EQ(c.equal, c.b == c.a);
        EXPECT_EQ(c.identical, c.a.identical(c.b));
        EXPECT_EQ(c.identical, c.b.identical(c.a));
        EXPECT_EQ(c.order, compareValues(c.a, c.b));
        EXPECT_EQ(-c.order, compareValues(c.b, c.a));
    }
}

// Every NaN is kept as the one quiet NaN: it stays a Number and a NaN whatever its sign and payload,
// also those whose bits other kinds of value are kept in.
TEST(Value, EveryNaNIsKeptAsTheOneQuietNaN) {
    const std::uint64_t canonical = 0x7FF8000000000000;
    const std::uint64_t nans[] = {
        canonical,
        0xFFF8000000000000, // -NaN
        0x7FF8000000000001, // with a payload
        0x7FF0000000000001, // signalling
        0xFFF0000000000001,
        0x7FFFFFFFFFFFFFFF,
        0xFFFFFFFFFFFFFFFF,
        // Negative quiet NaNs of many payloads.
        0xFFF8000012345670,
        0xFFF8800000000000,
        0xFFF8C00000000005,
        0xFFF8E00000000001,
        0xFFFA414243000000,
        0xFFFF000000000000,
        0xFFFF400000000005,
        0xFFFF600000000001,
        0xFFFF800000001000,
    };
    for (std::uint64_t b : nans) {
        SCOPED_TRACE(testing::Message() << std::hex << b);
        const double d = std::bit_cast<double>(b);
        ASSERT_TRUE(std::isnan(d));
        const Value v(d);
        EXPECT_EQ(Value::Kind::Number, v.kind());
        EXPECT_TRUE(v.isNumber());
        EXPECT_FALSE(v.isNull() || v.isText() || v.isShort() || v.isLogical());
        EXPECT_EQ(canonical, bits(v.number()));
        Value copy(v), assigned(std::string(20, 'n'));
        assigned = v;
        EXPECT_EQ(canonical, bits(copy.number()));
        EXPECT_EQ(canonical, bits(assigned.number()));
        // A NaN is itself to the bit and equal to nothing.
        EXPECT_TRUE(v.identical(Value(std::numeric_limits<double>::quiet_NaN())));
        EXPECT_FALSE(v == v);
        EXPECT_FALSE(v < v);
        EXPECT_FALSE(v < Value(1.0) || Value(1.0) < v);
        EXPECT_EQ("nan", valueText(v));
    }
}

// Equality, identity and order of values of every kind agree with those of the same values as
// std::string, int, bool and double, taken in the order null, text, Short, Logical, Number.
TEST(Value, MixedValuesCompareAsTheirPlainCounterparts) {
    using Plain = std::variant<std::monostate, std::string, int, bool, double>;
    using limits = std::numeric_limits<double>;
    const std::vector<Plain> plain = {
        std::monostate{},
        std::string(),
        std::string(1, '\0'),
        std::string("ab"),
        std::string("ab\0", 3),
        std::string("ab\0\0\0\0", 6),
        std::string("ab\0\0\0\0\0", 7),
        std::string("ABCDEF"),
        std::string("ABCDEG"),
        std::string("ABCDEFF"),
        std::string("ABCDEFG"),
        std::string("ABCDEFGH"),
        std::string(6, '\xff'),
        std::string(7, '\xff'),
        std::string("\xff"),
        std::string(300, 'x'),
        std::string(300, 'x') + "y",
        std::numeric_limits<int>::min(),
        -32768,
        -1,
        0,
        1,
        32767,
        std::numeric_limits<int>::max(),
        false,
        true,
        -limits::infinity(),
        limits::lowest(),
        -1.0,
        -limits::denorm_min(),
        -0.0,
        0.0,
        limits::denorm_min(),
        1.0,
        limits::max(),
        limits::infinity(),
        limits::quiet_NaN(),
    };
    std::vector<Value> values;
    for (const Plain& p : plain)
        values.push_back(std::visit(
            [](const auto& x) {
                if constexpr (std::is_same_v<std::decay_t<decltype(x)>, std::monostate>)
                    return Value();
                else
                    return Value(x);
            },
            p));
    // As a Value, a double is itself to the bit and every other kind is itself by ==.
    auto sameBits = [](const Plain& a, const Plain& b) {
        if (a.index() != b.index()) return false;
        if (const double* x = std::get_if<double>(&a)) return bits(*x) == bits(std::get<double>(b));
        return a == b;
    };
    for (std::size_t i = 0; i < plain.size(); ++i)
        for (std::size_t j = 0; j < plain.size(); ++j) {
            SCOPED_TRACE(testing::Message() << i << " " << j);
            EXPECT_EQ(plain[i] == plain[j], values[i] == values[j]);
            EXPECT_EQ(plain[i] < plain[j], values[i] < values[j]);
            EXPECT_EQ(sameBits(plain[i], plain[j]), values[i].identical(values[j]));
        }
}

TEST(Value, EachConstructorMakesItsKind) {
    static_assert(std::is_nothrow_move_constructible_v<Value>);
    // No pointer but a text's becomes a value (no pointer is taken for a Logical).
    static_assert(!std::is_constructible_v<Value, const int*>);
    static_assert(!std::is_constructible_v<Value, std::nullptr_t>);
    char buffer[] = "Kiel";
    char* mutableText = buffer;
    EXPECT_TRUE(Value(mutableText).isText());
    EXPECT_TRUE(Value("Kiel").isText());
    EXPECT_EQ("Kiel", Value("Kiel").text());
    EXPECT_TRUE(Value().isNull());
    EXPECT_EQ(Value::Kind::Null, Value().kind());
    EXPECT_EQ(Value::Kind::Short, Value(0).kind());
    EXPECT_EQ(Value::Kind::Logical, Value(false).kind());
    EXPECT_EQ(Value::Kind::Number, Value(0.0).kind());
    EXPECT_TRUE(Value(short(3)).isShort());
    EXPECT_TRUE(Value(2.5f).isNumber());
    for (int i :
         {std::numeric_limits<int>::min(), -32768, -1, 0, 1, 32767, std::numeric_limits<int>::max()}) {
        EXPECT_EQ(Value::Kind::Short, Value(i).kind());
        EXPECT_TRUE(Value(i).isShort() && !Value(i).isLogical() && !Value(i).isNumber());
        EXPECT_EQ(i, Value(i).shortValue());
        EXPECT_EQ(i, Value(Value(i)).shortValue());
    }
    EXPECT_TRUE(Value(true).logical());
    EXPECT_FALSE(Value(false).logical());
}

TEST(Value, ReadingAnotherKindThrows) {
    EXPECT_THROW((void)Value(3).text(), std::logic_error);
    EXPECT_THROW((void)Value().text(), std::logic_error);
    EXPECT_THROW((void)Value("3").shortValue(), std::logic_error);
    EXPECT_THROW((void)Value(3).logical(), std::logic_error);
    EXPECT_THROW((void)Value(true).number(), std::logic_error);
    EXPECT_THROW((void)Value(1.0).shortValue(), std::logic_error);
}

TEST(Value, HelpersReadEachKind) {
    const std::string longNumber = "           1234567"; // on the heap
    struct Case {
        Value v;
        std::string text;
        int integer;
        double number;
        bool flag;
    };
    const Case cases[] = {
        {Value(), "", 0, 0.0, false},
        {Value(""), "", 0, 0.0, false},
        {Value(" 42 "), " 42 ", 42, 42.0, false},
        {Value("+7"), "+7", 7, 0.0, false}, // a plus sign is read by valueInt only
        {Value(longNumber), longNumber, 1234567, 1234567.0, false},
        {Value("1.5"), "1.5", 0, 1.5, false},
        {Value("tRuE"), "tRuE", 0, 0.0, true},
        {Value("T"), "T", 0, 0.0, true},
        {Value("1"), "1", 1, 1.0, true},
        {Value(-12), "-12", -12, -12.0, true},
        {Value(0), "0", 0, 0.0, false},
        {Value(true), "True", 1, 1.0, true},
        {Value(false), "False", 0, 0.0, false},
        {Value(2.5), "2.5", 3, 2.5, true},
        {Value(-3.0), "-3", -3, -3.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.v));
        EXPECT_EQ(c.text, valueText(c.v));
        EXPECT_EQ(c.integer, valueInt(c.v));
        EXPECT_DOUBLE_EQ(c.number, valueNumber(c.v));
        EXPECT_EQ(c.flag, valueBool(c.v));
    }
}

TEST(Value, CoercionGivesTheFieldsStoredForm) {
    struct Case {
        const char* name;
        Value given;
        FieldType type;
        int width;
        Value stored;
    };
    const Case cases[] = {
        {"a text within the width", "GER 123", FieldType::Alpha, 8, "GER 123"},
        {"a long text within the width", std::string(30, 'n'), FieldType::Alpha, 30, std::string(30, 'n')},
        {"a long text cut to an inline one", std::string(30, 'n'), FieldType::Alpha, 8, std::string(8, 'n')},
        {"a text cut by characters", "M\xC3\xBCller-L\xC3\xBC", FieldType::Alpha, 8, "M\xC3\xBCller-L"},
        {"an empty text", "", FieldType::Alpha, 8, Value()},
        {"a Short as text", 12, FieldType::Alpha, 8, "12"},
        {"a text as Short", " 12", FieldType::Short, 0, 12},
        {"a large text as Short", "40000", FieldType::Short, 0, 32767},
        {"no number as Short", "x", FieldType::Short, 0, Value()},
        {"a Number as Short", -2.5, FieldType::Short, 0, -3},
        {"a text as Number", "1.5", FieldType::Number, 0, 1.5},
        {"no number as Number", "1,5", FieldType::Number, 0, Value()},
        {"a Short as Number", 4, FieldType::Number, 0, 4.0},
        {"a text as Logical", "t", FieldType::Logical, 0, true},
        {"null stays null", Value(), FieldType::Short, 0, Value()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Value stored = coerceValue(c.given, c.type, c.width);
        EXPECT_TRUE(stored.identical(c.stored)) << testing::PrintToString(stored);
    }
}

TEST(Value, PrintsItsKindAndValue) {
    const std::pair<Value, const char*> cases[] = {
        {Value(), "null"},     {Value("a b"), "\"a b\""}, {Value(-4), "-4"},
        {Value(true), "True"}, {Value(0.25), "0.25"},
    };
    for (const auto& [v, text] : cases) {
        std::ostringstream out;
        out << v;
        EXPECT_EQ(text, out.str());
    }
}

} // namespace
} // namespace kw::store
