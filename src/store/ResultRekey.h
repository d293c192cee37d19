#pragma once

#include <string>

namespace kw::store {

class Table;

// Moves an entry's result rows to its new key ("Rekey results"): rows already under the new key are
// deleted first; then every row of the old key takes the new key, and its informational SNr and Nat
// are read from the new key (characters 3 to 12 without blanks, 13 to 15 without "#"). The race
// numbers and the results stay. Keys are compared ignoring case.
class ResultRekey {
public:
    static void rekey(Table& ergeb, const std::string& newKey, const std::string& oldKey);

    static std::string sailNumberOfKey(const std::string& key);
    static std::string nationalityOfKey(const std::string& key);
};

} // namespace kw::store
