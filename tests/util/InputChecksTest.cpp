/*
 * Tests InputChecks, which validates typed fields and reports bad input through a message box.
 * digitsOnly reports only when asked. decimalValue reads a decimal with the checker's separator
 * and enforces the upper limit of its DecimalKind. On failure it shows one error naming either the
 * rejected text or an example of the right format. integerValue returns -1 for any bad text.
 * ScriptedMessageBox is given each expected box before the call and records what was shown.
 */
#include "util/InputChecks.h"

#include "support/ScriptedPlatform.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using kw::platform::MsgKind;
using kw::test::ScriptedMessageBox;
using namespace kw::util;

namespace {

// The expected texts must match byte for byte, double spaces, trailing spaces and \r line breaks
// included.
const std::string kNotNumeric =
    "Der eingegebene Wert  \"12a\"  ist ungültig! \rBitte nur numerische Werte eingeben!";

std::string notADecimal(const std::string& example) {
    return "Der eingegebene Wert ist ungültig! \rBeispiel:  " + example +
           "  ist das Format eines gültigen Wertes!\r\rBitte überprüfen Sie ggf. die Einstellungen Ihres "
           "Rechners unter \"Systemsteuerung > Regionaleinstellungen\".\rAls Dezimalzeichen muss hier das "
           "\"Komma\" eingestellt sein.";
}

std::string tooLarge(const std::string& text) {
    return "Der eingegebene Wert  \"" + text +
           "\"  ist zu groß! \rBitte nur Werte bis max.  999,9  eingeben! ";
}

} // namespace

TEST(InputChecks, DigitsOnlyReportsWhenAsked) {
    ScriptedMessageBox box;
    InputChecks checks(box);
    EXPECT_TRUE(checks.digitsOnly("", true));
    EXPECT_TRUE(checks.digitsOnly("0815", true));
    EXPECT_FALSE(checks.digitsOnly("12a", false)); // silent
    box.expect(MsgKind::Error, kNotNumeric);
    EXPECT_FALSE(checks.digitsOnly("12a", true));
    EXPECT_EQ(box.shown().size(), 1u);
}

TEST(InputChecks, DecimalValueOfEachKind) {
    struct Case {
        DecimalKind kind;
        const char* text;
        std::optional<double> value;
        std::string message; // empty: no message
    };
    const auto none = std::nullopt;
    // Stored has no upper limit, while Redress and Course reject anything above 999,9. A value
    // such as 999,95 is judged before any rounding, and the message names the text as typed. Text
    // that does not read gives the format example of its kind: 13,0 or 8,50.
    const Case cases[] = {
        {DecimalKind::Stored, "13,0", 13.0, ""},
        {DecimalKind::Stored, "1500,5", 1500.5, ""}, // kind 2 has no upper limit
        {DecimalKind::Stored, "1.5", none, notADecimal("13,0")},
        {DecimalKind::Redress, "5,7", 5.7, ""},
        {DecimalKind::Redress, "999,9", 999.9, ""},
        {DecimalKind::Redress, "1000", none, tooLarge("1000")},
        {DecimalKind::Redress, "999,95", none, tooLarge("999,95")},
        {DecimalKind::Redress, "abc", none, notADecimal("13,0")},
        {DecimalKind::Redress, "", none, notADecimal("13,0")},
        {DecimalKind::Course, "8,5", 8.5, ""},
        {DecimalKind::Course, " 12 ", 12.0, ""},
        {DecimalKind::Course, "1000,0", none, tooLarge("1000,0")},
        {DecimalKind::Course, "8.50", none, notADecimal("8,50")},
    };
    for (const auto& c : cases) {
        // A fresh box for each row keeps the expected and shown messages of one row out of the
        // next.
        ScriptedMessageBox box;
        InputChecks checks(box);
        if (!c.message.empty()) box.expect(MsgKind::Error, c.message);
        EXPECT_EQ(checks.decimalValue(c.text, c.kind), c.value) << '"' << c.text << '"';
        EXPECT_EQ(box.shown().size(), c.message.empty() ? 0u : 1u) << '"' << c.text << '"';
    }
}

TEST(InputChecks, ExampleUsesTheCommaEvenWithAPointSeparator) {
    ScriptedMessageBox box;
    // With '.' as the separator, the example in the message still shows '8,50' with a comma.
    InputChecks checks(box, '.');
    EXPECT_EQ(checks.decimalValue("8.5", DecimalKind::Course), 8.5);
    box.expect(MsgKind::Error, notADecimal("8,50"));
    EXPECT_EQ(checks.decimalValue("8,5", DecimalKind::Course), std::nullopt);
}

TEST(InputChecks, IntegerValueOrMinusOne) {
    struct Case {
        const char* text;
        int value;
    };
    // Any text that is not a whole number within int gives -1, such as a decimal or one past the
    // int maximum; a leading space is allowed.
    const Case cases[] = {{"12", 12},        {" 7", 7},   {"0", 0},  {"-3", -3},
                          {"", -1},          {"1,5", -1}, {"x", -1}, {"2147483647", 2147483647},
                          {"2147483648", -1}};
    for (const auto& c : cases)
        EXPECT_EQ(InputChecks::integerValue(c.text), c.value) << '"' << c.text << '"';
}
