/*
 * Reads class numbers from the text of the entry's class fields and scans the entry table for
 * entries in a class.
 */
#include "store/EntryClasses.h"

#include "store/ClassParams.h"
#include "util/IntegerText.h"

namespace kw::store {

// Only 1 to 99 pass; "0", negative numbers, 100 and text that is not a number all give 0, which
// also means no class.
int EntryClasses::classNumberOfField(const std::string& text) {
    const auto number = util::parseInteger(text);
    return number && *number > 0 && *number < 100 ? static_cast<int>(*number) : 0;
}

int EntryClasses::classOfField(const std::string& text) {
    const auto number = util::parseInteger(text);
    return number && ClassParams::isClassNumber(int(*number)) ? int(*number) : 0;
}

std::string EntryClasses::fieldOf(int classNumber) {
    return classNumber == 0 ? std::string() : std::to_string(classNumber);
}

// A closed table counts as having no entries. The scan stops at the first field that matches.
bool EntryClasses::anyEntryIn(int classNumber) const {
    if (!rows_.isOpen()) return false;
    for (RecordId id : rows_.ids())
        for (const char* field : kClassFields)
            if (classNumberOfField(rows_.text(id, field)) == classNumber) return true;
    return false;
}

} // namespace kw::store
