#pragma once

// Records read and written by their primary key, without disturbing the view's state.
//
//   store::RecordByKey classes(dm.view(ViewId::Klass));
//   if (classes.find({classNo}) && classes.view().edit()) { ... }
//
//   const std::optional<std::string> marks = store::textByKey(klass, {classNo}, "Gewert_Wf");

#include "store/ViewStateGuard.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kw::store {

// For its lifetime the view shows every record in primary order; when it ends the view's index,
// filter, position and display state come back, also after a failure.
class RecordByKey {
public:
    explicit RecordByKey(View& view);
    // Moves to the record with this primary key; false when there is none.
    //
    // Records looked up one after the other in a loop mostly lie at the same distance from each
    // other in the table (written boat by boat or race by race), so the record the same step from
    // the last one found is tried first: a right guess costs one comparison of the key, no lookup.
    bool find(const std::vector<Value>& key);
    View& view() { return view_; }

private:
    View& view_;
    ViewStateGuard guard_;
    std::optional<RecordId> last_; // the record found last
    std::int64_t step_ = 1;        // from the one found before it to the last one
};

// Whether a record has this primary key.
bool hasKey(View& view, const std::vector<Value>& key);
// A field of the record with this primary key as text; nullopt when there is no such record.
std::optional<std::string> textByKey(View& view, const std::vector<Value>& key, std::string_view field);

} // namespace kw::store
