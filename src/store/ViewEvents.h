#pragma once

// The record events of a view. Each is one handler slot (empty = nothing happens); the record rules
// install them. A "before" check returns false to refuse the operation: a refused post leaves the
// view in its editing state with the values the user typed, a refused edit, insert, delete, cancel
// or scroll simply does not happen.
//
//   view.events().beforePost = [&](View& v) { return !v.asText("Club").empty(); };
//   view.events().afterPost = [&](View&) { files.markChanged(); };
//   view.events().fieldChange = [&](View& v, int field) { ... return true; };

#include <functional>

namespace kw::store {

class View;

struct ViewEvents {
    using Check = std::function<bool(View&)>;
    using Notify = std::function<void(View&)>;

    Check beforeInsert, beforeEdit, beforePost, beforeDelete, beforeCancel, beforeScroll;
    Notify afterInsert, afterEdit, afterPost, afterDelete, afterCancel, afterScroll;
    Notify beforeClose, afterClose;
    // After insert has set up the empty record, before afterInsert: fill defaults here (these
    // values do not count as modified by the user).
    Notify onNewRecord;
    // After a field of the record being edited got a new value. Returning false refuses the change:
    // the setter returns false and the field keeps what the handler left in it (it may clear it or
    // put the old value back). Values written by the handler itself do not raise it again.
    std::function<bool(View&, int field)> fieldChange;
};

} // namespace kw::store
