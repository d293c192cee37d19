/*
 * Turns a request target into a Route by checking path characters, splitting the path at slashes
 * and matching the parts against the fixed forms; path turns a Route back into its path. Numbers
 * must be one or two digits without a leading zero and within the class or race limit. The query
 * is searched only for an exact lang=en pair.
 */
#include "live/LiveRoute.h"

#include "scoring/ScoreEntry.h"
#include "store/ClassParams.h"

#include <vector>

namespace kw::live {

namespace {

// Digits without a leading zero, from 1 to `largest`; 0 otherwise.
int numberIn(std::string_view text, int largest) {
    // Empty text, more than two digits or a leading zero gives 0: "7" and "12" pass, "07", "0" and
    // "123" do not, so a largest above 99 is never reached.
    if (text.empty() || text.size() > 2 || text.front() == '0') return 0;
    int value = 0;
    for (char ch : text) {
        if (ch < '0' || ch > '9') return 0;
        value = value * 10 + (ch - '0');
    }
    return value <= largest ? value : 0;
}

// No upper case, dot, percent, backslash or other character passes, so encoded or relative paths
// fail outright.
bool plainPathCharacter(char ch) {
    return (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '/';
}

// Splits after the leading slash; a trailing or doubled slash makes an empty segment, e.g.
// "/klasse/3/" gives klasse, 3 and "", which no form accepts.
std::vector<std::string_view> segments(std::string_view path) {
    std::vector<std::string_view> parts;
    std::size_t start = 1; // after the leading slash
    while (start <= path.size()) {
        const std::size_t end = path.find('/', start);
        parts.push_back(
            path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return parts;
}

// Pairs are split at '&' and compared whole: "a=1&lang=en" asks for English, "lang=EN" or
// "lang=english" does not.
bool asksForEnglish(std::string_view query) {
    while (!query.empty()) {
        const std::size_t end = query.find('&');
        const std::string_view pair = query.substr(0, end);
        if (pair == "lang=en") return true;
        if (end == std::string_view::npos) break;
        query.remove_prefix(end + 1);
    }
    return false;
}

} // namespace

std::string Route::path() const {
    const std::string klass = "/klasse/" + std::to_string(classNo);
    switch (kind) {
    case Kind::Index:
        return "/";
    case Kind::Results:
        return klass;
    case Kind::Race:
        return klass + "/wettfahrt/" + std::to_string(race);
    case Kind::Entries:
        return klass + "/meldeliste";
    case Kind::Unknown:
        break;
    }
    return {};
}

Route matchRoute(std::string_view target) {
    Route route;
    const std::size_t mark = target.find('?');
    const std::string_view path = target.substr(0, mark);
    if (path.empty() || path.front() != '/') return route;
    for (char ch : path)
        if (!plainPathCharacter(ch)) return route;
    const bool english = mark != std::string_view::npos && asksForEnglish(target.substr(mark + 1));
    if (path == "/") {
        route.kind = Route::Kind::Index;
        route.english = english;
        return route;
    }
    const std::vector<std::string_view> parts = segments(path);
    if (parts.size() < 2 || parts[0] != "klasse") return route;
    const int classNo = numberIn(parts[1], store::ClassParams::kLastClass);
    if (classNo == 0) return route;
    if (parts.size() == 2) {
        route.kind = Route::Kind::Results;
    } else if (parts.size() == 3 && parts[2] == "meldeliste") {
        route.kind = Route::Kind::Entries;
    } else if (parts.size() == 4 && parts[2] == "wettfahrt") {
        route.race = numberIn(parts[3], scoring::RaceCount);
        // A bad race number drops the whole route, not just the race.
        if (route.race == 0) return Route{};
        route.kind = Route::Kind::Race;
    } else {
        return route;
    }
    route.classNo = classNo;
    route.english = english;
    return route;
}

} // namespace kw::live
