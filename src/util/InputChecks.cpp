/*
 * Checks text typed into the windows and reports refusals through the given MessageBox as error
 * boxes. The decimal check parses with the configured separator and then applies the kind's limit,
 * while integerValue stays silent and returns -1. The message texts come from static functions, so
 * they can be built without running a check, and "\r" separates their lines.
 */
#include "util/InputChecks.h"

#include "platform/MessageBox.h"
#include "util/IntegerText.h"

#include <cstdint>
#include <limits>

namespace kw::util {

namespace {

// The limit is inclusive: 999.9 passes, and any larger value is refused for the kinds that have a
// limit.
constexpr double kDecimalLimit = 999.9;

bool hasUpperLimit(DecimalKind kind) {
    // Only Stored values go without an upper limit.
    return kind != DecimalKind::Stored;
}

// The example of a valid value the message shows; always written with the comma, because the comma
// is what the operator has to set as decimal separator.
std::string exampleOf(DecimalKind kind) {
    return kind == DecimalKind::Course ? "8,50" : "13,0";
}

} // namespace

InputChecks::InputChecks(platform::MessageBox& messages, char decimalSeparator)
    : messages_(messages), decimalSeparator_(decimalSeparator) {}

bool InputChecks::digitsOnly(std::string_view text, bool report) {
    if (isDigitsOnly(text)) return true;
    if (report) messages_.error(notNumericMessage(text));
    return false;
}

std::optional<double> InputChecks::decimalValue(std::string_view text, DecimalKind kind) {
    // A text that does not parse gets the format error before any limit is looked at.
    const std::optional<double> value = parseDecimal(text, decimalSeparator_);
    if (!value) {
        messages_.error(notADecimalMessage(kind));
        return std::nullopt;
    }
    if (hasUpperLimit(kind) && *value > kDecimalLimit) {
        // The message repeats the text as it was typed, not the parsed number.
        messages_.error(tooLargeMessage(text));
        return std::nullopt;
    }
    return value;
}

int InputChecks::integerValue(std::string_view text) {
    const std::optional<std::int64_t> value = parseInteger(text);
    // A number that parses but lies outside int, such as "3000000000", also gives -1.
    if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max())
        return -1;
    return static_cast<int>(*value);
}

std::string InputChecks::notNumericMessage(std::string_view text) {
    return "Der eingegebene Wert  \"" + std::string(text) + "\"  ist ungültig! " + "\r" +
           "Bitte nur numerische Werte eingeben!";
}

std::string InputChecks::tooLargeMessage(std::string_view text) {
    return "Der eingegebene Wert  \"" + std::string(text) + "\"  ist zu groß! " + "\r" +
           "Bitte nur Werte bis max.  999,9  eingeben! ";
}

std::string InputChecks::notADecimalMessage(DecimalKind kind) {
    return "Der eingegebene Wert ist ungültig! \rBeispiel:  " + exampleOf(kind) +
           "  ist das Format eines gültigen Wertes!" + "\r" + "\r" +
           "Bitte überprüfen Sie ggf. die Einstellungen Ihres Rechners unter "
           "\"Systemsteuerung > Regionaleinstellungen\"." +
           "\r" + "Als Dezimalzeichen muss hier das \"Komma\" eingestellt sein.";
}

} // namespace kw::util
