#pragma once

#include <string>
#include <string_view>

namespace kw::live {

// The pages the results server knows. A request path is matched against these fixed forms only;
// nothing of it is ever used as a file name, and every other path is unknown.
//
//   /                               the event and its scored classes
//   /klasse/N                       the result list of class N
//   /klasse/N/wettfahrt/R           race R of class N
//   /klasse/N/meldeliste            the entry list of class N
//
// The query may ask for English (`lang=en`); other query parameters are ignored.
struct Route {
    enum class Kind { Index, Results, Race, Entries, Unknown };
    Kind kind = Kind::Unknown;
    int classNo = 0;
    int race = 0;
    bool english = false;

    bool known() const { return kind != Kind::Unknown; }
    // The path of the route (without the query): a cache key and the address a page links to.
    std::string path() const;
};

// The route of a request target ("/klasse/3?lang=en"). Anything beyond lower-case letters, digits
// and single slashes in the path (a dot, a percent sign, a backslash, an empty segment, a number
// with a leading zero or out of range) gives Unknown.
Route matchRoute(std::string_view target);

} // namespace kw::live
