#pragma once

#include "store/TableRows.h"

#include <string>

namespace kw::store {

// The classes entries belong to: the primary class PKl and the secondary slots SK1 to SK5, class
// numbers stored as text and compared as numbers (as the six-field class filter does).
class EntryClasses {
public:
    explicit EntryClasses(Table& segler) : rows_(segler) {}

    // Some entry has the class in PKl or in one of SK1 to SK5.
    bool anyEntryIn(int classNumber) const;

    // The class number a class field holds; 0 when it is empty or no number.
    static int classNumberOfField(const std::string& text);
    // The class a class field names: its number when it is 1 to 15, otherwise 0.
    static int classOfField(const std::string& text);
    // The text a class field stores for a class number: its digits, or empty for 0 (no class).
    static std::string fieldOf(int classNumber);

    static constexpr const char* kClassFields[] = {"PKl", "SK1", "SK2", "SK3", "SK4", "SK5"};

private:
    TableRows rows_;
};

} // namespace kw::store
