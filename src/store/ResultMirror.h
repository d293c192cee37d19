#pragma once

#include <optional>
#include <string>

#include "store/RecordOrder.h"

namespace kw::platform {
class MessageBox;
}

namespace kw::store {

class DataModule;
struct ResultBuffer;

// Mirrors a stored result into the per-race result table Ergeb: the entry's row of the race is
// written from the buffer, made when it is missing, and deleted when the result is empty, so that a
// row exists exactly while the entry has a result in that race.
class ResultMirror {
public:
    ResultMirror(DataModule& dm, platform::MessageBox& messages) : dm_(dm), messages_(messages) {}

    // The buffer must hold this entry and race; otherwise the mismatch error is shown and nothing is
    // written (false).
    bool mirror(const ResultBuffer& buffer, const std::string& key, int race);

    static std::string mismatchMessage();

private:
    std::optional<RecordId> findRow(const std::string& key, int race) const;

    DataModule& dm_;
    platform::MessageBox& messages_;
};

} // namespace kw::store
