/*
 * Turns the raw text of registration fields into stored values, each function returning nullopt
 * when the text does not fit its accepted form. Club numbers are checked in two stages:
 * checkClubNumber judges form and nationality and says whether a lookup is needed, and
 * clubFileRemark judges the club file's answer. None of the functions keeps any state.
 */
#include "exchange/RegistrationValues.h"

#include "store/ClassNumberCheck.h"
#include "util/DateText.h"
#include "util/IntegerText.h"
#include "util/TextCase.h"
#include "util/Utf8.h"

#include <string_view>

namespace kw::exchange {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isGerman(const std::string& nationality) {
    return nationality == "GER" || nationality == "G";
}

} // namespace

std::optional<int> registrationClassNumber(const std::string& value) {
    // Registration files may also write "01" to "09".
    std::string_view text = value;
    // Example: "07" becomes "7", while "007" and "7" pass unchanged; whether a number is accepted
    // is left to classNumberOf, and a result of zero or below means no class.
    if (text.size() == 2 && text[0] == '0') text.remove_prefix(1);
    const int number = store::ClassNumberCheck::classNumberOf(text);
    return number > 0 ? std::optional<int>(number) : std::nullopt;
}

std::optional<std::string> registrationBirthDate(const std::string& value) {
    std::string date = value;
    // The century is probed by position from the end. Example: "05.03.1987" (10 characters) holds
    // "19" four places from the end; removing it gives "05.03.87".
    if (date.size() > 8) {
        const std::string century = date.substr(date.size() - 4, 2);
        if (century == "19" || century == "20") date.erase(date.size() - 4, 2);
    }
    if (date.size() != 8) return std::nullopt;
    // Exactly eight characters are required, with dots at positions 2 and 5 and digits everywhere
    // else; the calendar check then rejects impossible days such as "31.02.99".
    for (std::size_t i = 0; i < 8; ++i) {
        const bool separator = i == 2 || i == 5;
        if (separator ? date[i] != '.' : !isDigit(date[i])) return std::nullopt;
    }
    const util::DateReading reading = util::readDateText(date);
    if (!reading.ok() || !util::isCalendarDate(reading.parts)) return std::nullopt;
    return date;
}

std::optional<std::string> registrationBirthYear(const std::string& value) {
    // Example: "1987" gives "87"; a one-character value such as "7" stays short and is rejected.
    std::string year = value.size() > 2 ? value.substr(value.size() - 2) : value;
    if (year.size() != 2 || !isDigit(year[0]) || !isDigit(year[1])) return std::nullopt;
    return year;
}

std::optional<std::string> registrationYardstick(const std::string& value) {
    if ((value.size() == 2 || value.size() == 3) && util::isDigitsOnly(value)) return value;
    return std::nullopt;
}

bool isFederationNumberForm(const std::string& number) {
    std::u32string n;
    // Decodes to code points so that the lengths below count characters, not bytes; a letter
    // written in several UTF-8 bytes counts as one.
    for (std::size_t pos = 0; pos < number.size();) {
        const util::Utf8Char c = util::decodeUtf8At(number, pos);
        n.push_back(c.codePoint);
        pos += c.length;
    }
    const auto among = [](char32_t c, std::u32string_view set) {
        return set.find(c) != std::u32string_view::npos;
    };
    const auto digit = [](char32_t c) { return c >= U'0' && c <= U'9'; };
    // Only the first two characters are constrained. Example: "S1XY" passes, "X123" fails.
    if (n.size() == 4) return among(n[0], U"BHNRST") && digit(n[1]);
    // The first character is not checked. Example: "AH12Z" passes, since its second character is H
    // and its third is 1.
    if (n.size() == 5) return among(n[1], U"ACGHRVW") && digit(n[2]);
    return false;
}

ClubNumberVerdict checkClubNumber(const ClubNumberInput& input) {
    ClubNumberVerdict verdict;
    verdict.number = input.number;
    const std::string& n = input.number;
    const std::size_t length = util::characterCount(n);
    const bool german = isGerman(input.nationality);
    // A three-character number equal to the boat's non-German nationality counts as a foreign
    // sailor's number: no remark, no lookup, and the number is stored as read.
    if (length == 3 && !german && n == input.nationality) return verdict; // a foreign sailor's number
    if (isFederationNumberForm(n)) {
        verdict.lookUp = true;
    } else if (!n.empty()) {
        // A non-empty number of the wrong form gets a remark: three characters are called wrong,
        // any other length an invalid format.
        verdict.remarks.push_back(length == 3 ? "DSV-Nr \"" + n + "\" ist falsch."
                                              : "DSV-Nr \"" + n + "\" hat ungültiges Format");
    } else if (german && !input.club.empty()) {
        verdict.remarks.push_back("DSV-Nr fehlt");
    }
    // Example: nationality "NED", club "ABC" and number "" give length 0, so "NED" is stored. A
    // short malformed number that already got a remark is replaced the same way.
    if (!input.club.empty() && length < 3 && !german && !input.nationality.empty())
        verdict.number = input.nationality;
    return verdict;
}

std::string clubFileRemark(const ClubNumberInput& input, const ClubFileAnswer& answer) {
    // Clubs are compared ignoring case; an empty club abbreviation in the input skips the
    // comparison, and an empty result means no remark.
    if (!answer.found) return "DSV-Nr \"" + input.number + "\" wurde in Club-Datei nicht gefunden";
    if (!input.club.empty() && !util::equalsIgnoringCase(answer.club, input.club))
        return "Club-Abkürzung \"" + input.club + "\" und DSV-Nr \"" + input.number +
               "\" stimmen nicht überein";
    return {};
}

} // namespace kw::exchange
