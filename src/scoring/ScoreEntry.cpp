/*
 * Tells whether a positive class number appears among an entry's secondary classes, whose empty
 * slots hold 0.
 */
#include "scoring/ScoreEntry.h"

#include <algorithm>

namespace kw::scoring {

bool ScoreEntry::isInSecondaryClass(int classNo) const {
    return classNo > 0 &&
           std::find(SecondaryClasses.begin(), SecondaryClasses.end(), classNo) != SecondaryClasses.end();
}

} // namespace kw::scoring
