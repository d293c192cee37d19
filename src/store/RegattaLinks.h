#pragma once

#include <functional>

namespace kw::store {

// What the record rules need of the regatta file group: marking the regatta changed, and whether
// the post running now is the first post of the Regatta record after a new regatta was created.
// The shell connects them to the file group; unset links do nothing.
struct RegattaLinks {
    std::function<void()> markChanged;
    std::function<bool()> takeNewRegattaPost;
};

} // namespace kw::store
