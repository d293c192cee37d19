#include "store/EntryClasses.h"

#include <gtest/gtest.h>

namespace kw::store {
namespace {

// Both read a stored class field as a number; only classOfField insists on a class 1 to 15.
TEST(EntryClasses, ClassFieldsReadAsNumbers) {
    struct Case {
        const char* text;
        int number; // classNumberOfField
        int klass;  // classOfField
    };
    const Case cases[] = {
        {"1", 1, 1},  {"15", 15, 15}, {"16", 16, 0}, {"99", 99, 0}, {"100", 0, 0}, {"03", 3, 3},
        {" 3", 3, 3}, {"0", 0, 0},    {"", 0, 0},    {"-3", 0, 0},  {"x", 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EntryClasses::classNumberOfField(c.text), c.number) << '"' << c.text << '"';
        EXPECT_EQ(EntryClasses::classOfField(c.text), c.klass) << '"' << c.text << '"';
    }
}

// A class number written into a class field reads back as the same class; no class leaves the field
// empty, so that the class filter does not take it for a class "0".
TEST(EntryClasses, ClassNumbersWrittenToFieldsReadBack) {
    EXPECT_EQ(EntryClasses::fieldOf(0), "");
    EXPECT_EQ(EntryClasses::fieldOf(7), "7");
    EXPECT_EQ(EntryClasses::fieldOf(15), "15");
    for (int klass = 0; klass <= 15; ++klass)
        EXPECT_EQ(EntryClasses::classOfField(EntryClasses::fieldOf(klass)), klass) << klass;
}

} // namespace
} // namespace kw::store
