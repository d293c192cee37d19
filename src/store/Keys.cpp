/*
 * Builds fixed-width text keys by cutting texts to a number of characters, padding them with
 * blanks or '#' and appending two-digit numbers. The functions that must find a free key never
 * look at stored records: they try candidates in a fixed order and ask the caller, through a
 * callback or a list of used keys, whether each one is taken.
 */
#include "store/Keys.h"

#include "util/Padding.h"
#include "util/Utf8.h"

#include <algorithm>

namespace kw::store {

namespace {
// Cuts by characters through util::cutToCharacters, so a multi-byte character is counted as one.
std::string cut(const std::string& text, std::size_t n) {
    return util::cutToCharacters(text, n);
}

// Only blanks are stripped; a text of nothing but blanks gives an empty string.
std::string withoutLeadingBlanks(const std::string& text) {
    std::size_t b = text.find_first_not_of(' ');
    return b == std::string::npos ? std::string() : text.substr(b);
}
} // namespace

std::string ssnrKey(const std::string& sailNumber, const std::string& nationality, int classNumber,
                    int sequence) {
    // Example: ("12", "GER", 5, 1) gives "00" + eight blanks + "12" + "GER" + "&&&" + "05" + "01".
    return "00" + util::padLeft(cut(sailNumber, 10), 10) + util::padRight(cut(nationality, 3), 3, '#') +
           "&&&" + util::fixedDigits(classNumber, 2) + util::fixedDigits(sequence, 2);
}

std::optional<std::string> entryKey(const std::string& sailNumber, const std::string& nationality,
                                    int classNumber, const std::function<bool(const std::string&)>& isTaken,
                                    int maxTries) {
    // With a class, isTaken is never called.
    if (classNumber != 0) return ssnrKey(sailNumber, nationality, classNumber, 0);
    // The sequence has two digits, so at most 100 keys (00 to 99) are tried; a maxTries of 0 or
    // less tries none and gives nullopt.
    for (int seq = 0; seq < std::min(maxTries, 100); ++seq) {
        std::string key = ssnrKey(sailNumber, nationality, 0, seq);
        if (!isTaken(key)) return key;
    }
    return std::nullopt;
}

std::string klWfPrefix(int classNumber, int raceNumber) {
    return util::fixedDigits(classNumber, 2) + util::fixedDigits(raceNumber, 2);
}

std::optional<std::string> klWfKey(int classNumber, int raceNumber, const std::string& status,
                                   const std::vector<std::string>& usedKeys) {
    std::string prefix = klWfPrefix(classNumber, raceNumber);
    // An empty status gives '\0', which falls through to the "A" keys.
    char first = status.empty() ? '\0' : status[0];
    // A valid race gets its fixed key whether or not it is already in usedKeys.
    if (first == 'G' || first == 'V' || first == 'K') return prefix + first + "1";
    for (char digit = '1'; digit <= '9'; ++digit) {
        std::string key = prefix + "A" + digit;
        if (std::find(usedKeys.begin(), usedKeys.end(), key) == usedKeys.end()) return key;
    }
    return std::nullopt;
}

// Trace: {1, 2, 4} moves the candidate 1→2→3, then 4 > 3 stops it, giving 3. A duplicate {1, 1}
// gives 2. This relies on ascending order.
int firstFreeSuffix(const std::vector<int>& suffixesInKeyOrder) {
    int candidate = 1;
    for (int suffix : suffixesInKeyOrder) {
        if (suffix > candidate) break;
        candidate = suffix + 1;
    }
    return candidate;
}

std::string clubIndex(const std::string& abbreviation, int suffix) {
    return util::padRight(cut(abbreviation, 8), 8) + util::fixedDigits(suffix, 2);
}

std::string bootIndex(const std::string& boatType, int suffix) {
    return util::padRight(cut(boatType, 30), 30) + util::fixedDigits(suffix, 2);
}

// Example: "ABC" padded to 8 + "07" gives 7.
int indexSuffix(const std::string& key) {
    if (key.size() < 2) return 0;
    char a = key[key.size() - 2], b = key[key.size() - 1];
    if (a < '0' || a > '9' || b < '0' || b > '9') return 0;
    return (a - '0') * 10 + (b - '0');
}

std::string stammSsnr(const std::string& sailNumber) {
    return util::padLeft(cut(sailNumber, 10), 10);
}

std::string indName(const std::string& familyName, const std::string& firstName) {
    // The parts are joined without a separator and cut after joining: "  Meier" and " Anna" give
    // "MeierAnna".
    return cut(withoutLeadingBlanks(familyName) + withoutLeadingBlanks(firstName), 35);
}

} // namespace kw::store
