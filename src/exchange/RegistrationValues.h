#pragma once

// The value rules of the registration import: how a value read from the registration file becomes
// the value of an entry field, and the plausibility checks of the federation club numbers. Pure
// functions of the value; the import applies them and writes their remarks to the protocol.

#include <optional>
#include <string>
#include <vector>

namespace kw::exchange {

// The class number a registration names: "1" to "9", "01" to "09" or "10" to "15"; nullopt for
// anything else.
std::optional<int> registrationClassNumber(const std::string& value);

// A date of birth "dd.mm.yy" (a four-digit year "dd.mm.yyyy" of the 19th or 20th hundred is
// shortened); nullopt when the value is no date of that form or no day of the calendar.
std::optional<std::string> registrationBirthDate(const std::string& value);
// A year of birth as two digits (the last two of a longer value); nullopt when they are no digits.
std::optional<std::string> registrationBirthYear(const std::string& value);
// A yardstick of two or three digits; nullopt otherwise.
std::optional<std::string> registrationYardstick(const std::string& value);

// The federation club number of one person with its plausibility checks.
struct ClubNumberInput {
    std::string number;      // as read, upper-cased
    std::string nationality; // of the boat, "#" removed
    std::string club;        // the person's club abbreviation as stored for the entry
};

// Whether a number has the form of a German federation club number: four characters beginning
// with B, H, N, R, S or T and a digit second, or five characters with A, C, G, H, R, V or W second
// and a digit third.
bool isFederationNumberForm(const std::string& number);

// What the club file says about a number: nullopt when no club file is open (nothing is looked up),
// otherwise whether the number was found and the club abbreviation it belongs to.
struct ClubFileAnswer {
    bool found = false;
    std::string club;
};

struct ClubNumberVerdict {
    std::string number;               // the number to store (a foreign sailor's gets the nationality)
    std::vector<std::string> remarks; // protocol messages
    bool lookUp = false;              // the number is to be looked up in the club file
};

// Checks 1, 2, 4, 5 and 6 of a number; the club-file check follows with clubFileRemark().
ClubNumberVerdict checkClubNumber(const ClubNumberInput& input);
// The remark of the club-file check of a well-formed number, empty when there is nothing to say.
std::string clubFileRemark(const ClubNumberInput& input, const ClubFileAnswer& answer);

} // namespace kw::exchange
