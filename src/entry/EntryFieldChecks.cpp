/*
 * Static, stateless checks of the entry page's fields, with their messages and sort keys. The
 * class check reads the class parameters; the others look only at the text. Callers pair each
 * check with its message.
 */
#include "entry/EntryFieldChecks.h"

#include "entry/ClassNumberText.h"
#include "store/ClassNumberCheck.h"
#include "store/ClassParams.h"
#include "util/DateText.h"
#include "util/Padding.h"

#include <algorithm>
#include <cctype>

namespace kw::entry {

namespace {
bool isDigit(char c) {
    // The cast to unsigned char is needed because isdigit is undefined for negative values, such
    // as bytes of non-ASCII letters.
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}
} // namespace

EntryFieldChecks::ClassVerdict EntryFieldChecks::checkClass(const std::string& text, bool secondary,
                                                            const store::ClassParams& params, int& number) {
    // Blanks go first, so " 3" checks as "3". A number of 0 means the text is no class number.
    number = store::ClassNumberCheck::classNumberOf(util::removeBlanks(text));
    if (number == 0) return ClassVerdict::Invalid;
    // Reached only with a nonzero number. A number that is not defined gives Missing, before the
    // kind is looked at.
    const store::ClassParam& p = params.at(number);
    if (!p.Defined) return ClassVerdict::Missing;
    const bool isSecondary = p.isSecondary();
    return isSecondary == secondary ? ClassVerdict::Accepted : ClassVerdict::WrongKind;
}

std::string EntryFieldChecks::classMessage(ClassVerdict verdict, int number, bool secondary) {
    const std::string n = std::to_string(number);
    switch (verdict) {
    case ClassVerdict::Accepted:
        return {};
    case ClassVerdict::Invalid:
        return "Eine ungültige Klassen-Nr wurde eingegeben! \rGültige Klassennummern sind 1 bis 15.\rEine "
               "Leereingabe wird auch akzeptiert und bedeutet,\rdass keine Zuordnung des Seglers zu einer "
               "Klasse "
               "besteht.";
    case ClassVerdict::Missing:
        return "Klassen-Nr " + n +
               " existiert nicht!\r\rWenn diese Klasse benötigt wird, muss sie mit\rder Funktion \"Klassen\" "
               "vorher definiert werden.";
    case ClassVerdict::WrongKind:
        break;
    }
    // WrongKind when a secondary class was expected means the class typed is primary; the other
    // way round it is secondary.
    if (secondary)
        return "Die Klassen-Nr  " + n +
               "  kennzeichnet eine primäre Wertungsklasse! \rBitte geben Sie hier die Klassen-Nr einer "
               "sekundären Wertungsklasse ein.";
    return "Die Klassen-Nr  " + n +
           "  kennzeichnet eine sekundäre Wertungsklasse! \rBitte geben Sie hier die Klassen-Nr einer "
           "primären "
           "Wertungsklasse ein.";
}

bool EntryFieldChecks::yearOfBirthAccepted(const std::string& text) {
    // Any run of digits is accepted, including the empty text and texts of any length.
    return std::all_of(text.begin(), text.end(), isDigit);
}

std::string EntryFieldChecks::yearOfBirthMessage() {
    return "Bitte die letzten beiden Stellen des Geburtsjahrganges als Ziffern eingeben!";
}

std::string EntryFieldChecks::yearOfDate(const std::string& date) {
    // "12.05.87" gives "87". "1.5.87" has 6 characters and gives "".
    if (date.size() != 8 || !isDigit(date[6]) || !isDigit(date[7])) return {};
    return date.substr(6, 2);
}

std::optional<std::string> EntryFieldChecks::yardstickCorrection(const std::string& text) {
    const std::string t = util::removeBlanks(text);
    // An empty field stays empty and is accepted.
    if (t.empty()) return t;
    // "5" becomes "+5". "0", "+0" and "10" fall through to nullopt.
    if (t.size() == 1 && t[0] >= '1' && t[0] <= '9') return "+" + t;
    if (t.size() == 2 && (t[0] == '+' || t[0] == '-') && t[1] >= '1' && t[1] <= '9') return t;
    return std::nullopt;
}

std::string EntryFieldChecks::yardstickCorrectionMessage() {
    return "Als Yardstick-Korrektur bitte Werte zwischen  +1 bis +9  oder  -1 bis -9  eingeben!";
}

bool EntryFieldChecks::teamAccepted(const std::string& text) {
    // Only the first character is checked.
    return text.empty() || (text[0] >= '1' && text[0] <= '9');
}

std::string EntryFieldChecks::teamMessage() {
    return "Zur Kennzeichnung der Teams geben Sie bitte die Ziffern 1 bis 9 ein!";
}

std::string EntryFieldChecks::bowNumberSortKey(const std::string& bowNumber) {
    // Right-aligning makes numeric bow numbers sort by value. "42" becomes "    42", which sorts
    // before "   100".
    if (!bowNumber.empty() && isDigit(bowNumber[0])) return util::rightAligned(bowNumber, 6);
    return bowNumber;
}

std::string EntryFieldChecks::birthSortKey(const std::string& yearOrDate, bool fullDate) {
    const std::string year = fullDate ? yearOfDate(yearOrDate) : yearOrDate;
    // This also catches the "" that yearOfDate gives for a malformed date.
    if (year.size() != 2 || !isDigit(year[0]) || !isDigit(year[1])) return {};
    std::string key = std::to_string(util::fullYearOfTwoDigitYear(std::stoi(year)));
    // Appends month and then day. For "12.05.87" that adds "05" and then "12". The length was
    // already checked in yearOfDate, so the substrings are in range.
    if (fullDate) key += yearOrDate.substr(3, 2) + yearOrDate.substr(0, 2);
    return key;
}

} // namespace kw::entry
