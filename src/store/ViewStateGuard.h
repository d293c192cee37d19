#pragma once

#include "store/View.h"

#include <string>

namespace kw::store {

// Restores a view's index, filter, position and display state when it ends, also after a
// failure; for loops that walk a view with display updates suspended.
class ViewStateGuard {
public:
    explicit ViewStateGuard(View& view, bool suspendDisplay = true);
    ~ViewStateGuard();
    ViewStateGuard(const ViewStateGuard&) = delete;
    ViewStateGuard& operator=(const ViewStateGuard&) = delete;

private:
    View& view_;
    std::string index_, filter_;
    bool filtered_;
    Bookmark mark_;
    int row_;
    bool suspended_;
};

} // namespace kw::store
