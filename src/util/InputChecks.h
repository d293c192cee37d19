#pragma once

#include "util/DecimalText.h"

#include <optional>
#include <string>
#include <string_view>

namespace kw::platform {
class MessageBox;
}

namespace kw::util {

// The kinds of decimal value the windows read; each has its upper limit and the example its message
// shows. The numbers are the kinds' numbers in the program.
enum class DecimalKind {
    Stored = 2,  // course lengths and factors read back from stored text; no upper limit
    Redress = 3, // redress points, up to 999,9
    Course = 6,  // course lengths in km and nautical miles, current speed; up to 999,9
};

// The small input checks every window shares. The checks that refuse an input show their message
// (an error box) through the message box they were given. The other shared helpers of this kind are
// fixedPointText (DecimalText.h), blanks and hashes (Padding.h) and the error-number box
// (ErrorNumberBox.h).
class InputChecks {
public:
    explicit InputChecks(platform::MessageBox& messages, char decimalSeparator = kDecimalComma);

    // True when every character is "0" to "9" (an empty text too); otherwise, when `report` is set,
    // shows the "numerische Werte" error first.
    bool digitsOnly(std::string_view text, bool report);

    // The decimal number of the text, or nothing after the error for a text that is not a number
    // (with the kind's example) or one above the kind's limit.
    std::optional<double> decimalValue(std::string_view text, DecimalKind kind);

    // The whole number of the text, or -1 when the text is not one (no message); surrounding blanks
    // are allowed, and so is a value beyond the 32-bit range only as -1.
    static int integerValue(std::string_view text);

    // The message texts, for callers and tests that need them without a check.
    static std::string notNumericMessage(std::string_view text);
    static std::string tooLargeMessage(std::string_view text);
    static std::string notADecimalMessage(DecimalKind kind);

private:
    platform::MessageBox& messages_;
    char decimalSeparator_;
};

} // namespace kw::util
