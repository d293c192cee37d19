/*
 * Reads a final's class numbers from fixed two-digit fields of the parameter text and tells which
 * final role a class number has.
 */
#include "store/FinalClassNumbers.h"

namespace kw::store {

namespace {

// Two digits at a 1-based position; 0 when they are not digits.
int twoDigitsAt(const std::string& text, std::size_t position) {
    const char a = text[position - 1], b = text[position];
    if (a < '0' || a > '9' || b < '0' || b > '9') return 0;
    return (a - '0') * 10 + (b - '0');
}

} // namespace

FinalClassNumbers FinalClassNumbers::fromParameters(const std::string& mofParameter, int qualifyingClass) {
    FinalClassNumbers numbers;
    numbers.qualifying = qualifyingClass;
    if (mofParameter.size() < 20) return numbers;
    // Position 8 reads characters 8 and 9 counted from 1; a pair that is not two digits, such as '
    // 7', gives 0.
    numbers.finalClass = twoDigitsAt(mofParameter, 8);
    numbers.fleetGroups = {twoDigitsAt(mofParameter, 10), twoDigitsAt(mofParameter, 12),
                           twoDigitsAt(mofParameter, 14)};
    numbers.fleetOverall = twoDigitsAt(mofParameter, 16);
    return numbers;
}

int FinalClassNumbers::roleOf(int n) const {
    int role = 0;
    if (n == qualifying) role = 1;
    // Later checks overwrite earlier ones: with qualifying and finalClass both 5, roleOf(5) is 3.
    if (n == finalClass) role = 3;
    for (int group : fleetGroups)
        if (n == group) role = 4;
    if (n == fleetOverall) role = 5;
    return role;
}

} // namespace kw::store
