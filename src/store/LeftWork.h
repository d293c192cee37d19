#pragma once

// Working tables that a program left beside a regatta file group when it ended without closing the
// regatta (it was killed, or the machine went down). They hold everything typed since the last save.
// The file group finds them when the group is opened next, checks them, and either opens the
// regatta with them or keeps them aside in a folder of their own; they are never dropped silently.
//
//   LeftWork left = LeftWork::find(copier, base);
//   if (!left.empty() && left.damaged().empty() && left.differsFrom(mainFile)) ... ask
//   std::string folder = LeftWork::asideFolder(base, clock.now());
//   left.keepAside(folder);

#include "platform/Clock.h"
#include "store/FileCopier.h"
#include "store/TableLayouts.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kw::store {

class LeftWork {
public:
    // The working tables of the group with this base name (names compared without regard to case).
    static LeftWork find(const FileCopier& files, const std::string& base);

    bool empty() const { return tables_.empty(); }
    const std::vector<std::pair<TableId, std::string>>& tables() const { return tables_; }

    // True when a table the regatta needs is missing: the set is what a copy at open or a delete at
    // close left when it was cut short (each table is copied whole under a temporary name and renamed,
    // so a table that is there is complete). A program at work never removes a table.
    bool incomplete() const;
    // The names of the working tables that cannot be used: missing ones the regatta needs, files that
    // fail SQLite's integrity check or do not hold their table. Checking writes a table's log back
    // into it, so that each checked table is one complete file.
    std::vector<std::string> damaged() const;
    // True when the records of some table differ from those of the stored group with this main file
    // (a stored file that is missing counts as an empty table). What an open writes by itself does not
    // count: the language an open fills into a regatta record without one, a crew table whose records
    // hold nothing but their keys where the group stores none. A table that cannot be read differs.
    bool differsFrom(const std::string& mainFile) const;
    // The newest modification time of the tables and their logs: when the work was changed last
    // (damaged() leaves each table with that time).
    std::optional<platform::DateTime> lastChanged() const;

    // A new folder beside the group for keepAside(), named after the group and `now` (the first free name).
    static std::string asideFolder(const std::string& base, const platform::DateTime& now);
    // Moves the tables into that folder under the names of a stored group (name.r47, name.K47 ...),
    // so that the kept state opens as a regatta of its own. False when a table could not be moved
    // (what was moved stays there, the rest where it was).
    bool keepAside(const std::string& folder) const;
    // Deletes the tables and their logs.
    void remove() const;

private:
    std::vector<std::pair<TableId, std::string>> tables_;
    std::string base_;
};

} // namespace kw::store
