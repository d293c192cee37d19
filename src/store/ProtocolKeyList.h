#pragma once

#include <string>
#include <vector>

namespace kw::store {

class Table;

// The keys KlWf of the race protocols of the open regatta, against which a new or changed protocol
// is checked. Filled from the protocol table when it is first needed (and again when the protocol
// page loads a class), kept up to date by the protocol rules, emptied when the regatta closes.
class ProtocolKeyList {
public:
    // Fills the list from every record of the table (all classes).
    void fill(const Table& wf);
    // Fills the list unless it has been filled since the last clear.
    void ensureFilled(const Table& wf);
    void clear();
    bool filled() const { return filled_; }

    bool contains(const std::string& key) const;
    // Does nothing before the list is filled (the fill will find the key in the table).
    void add(const std::string& key);
    void remove(const std::string& key);
    const std::vector<std::string>& keys() const { return keys_; }

private:
    std::vector<std::string> keys_;
    bool filled_ = false;
};

} // namespace kw::store
