/*
 * Serves the live pages from a private copy of the open regatta. Each known request first calls
 * follow, which at most once per followInterval checks the source and, when it changed or no copy
 * is open, copies it into the next numbered subfolder and swaps the session, clearing the page
 * cache. Pages are built on demand by makePage, cached under path and language, and tagged by a
 * hash of their text for the ETag header and the refresh script. The German result page of a class
 * records when its text last changed; the other pages show that time.
 */
#include "live/LiveSite.h"

#include "lists/Timestamp.h"
#include "live/LivePages.h"
#include "live/RegattaSource.h"
#include "live/SnapshotSession.h"
#include "live/StatusPages.h"
#include "platform/Clock.h"
#include "store/DataModule.h"
#include "util/FilePaths.h"

#include <cstdint>
#include <filesystem>
#include <random>

namespace kw::live {

namespace fs = std::filesystem;

namespace {

// Where the result list shows when its class last changed, until that is known.
constexpr const char* kStandMark = "@@KW-STAND@@";

// Searching resumes after the inserted text, so a replacement that contains from is not replaced
// again.
void replaceAll(std::string& text, std::string_view from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

std::string newFolder() {
    std::random_device random;
    const fs::path folder = fs::temp_directory_path() /
                            ("kielwasser-live-" + std::to_string(random()) + std::to_string(random()));
    fs::create_directories(folder);
    return util::textOf(folder);
}

std::string timeText(std::chrono::system_clock::time_point t) {
    return lists::timestampText(platform::localDateTime(std::chrono::system_clock::to_time_t(t)));
}

} // namespace

// Byte-wise xor-and-multiply 64-bit hash, written as 16 lowercase hex digits, most significant
// first, in double quotes: 18 characters in all.
std::string entityTag(const std::string& text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char ch : text) {
        hash ^= ch;
        hash *= 1099511628211ull;
    }
    static const char* const kDigits = "0123456789abcdef";
    std::string tag = "\"";
    for (int shift = 60; shift >= 0; shift -= 4)
        tag += kDigits[(hash >> shift) & 0xf];
    return tag + "\"";
}

// If-None-Match is a comma list; each item is trimmed of blanks and tabs and loses a W/ prefix,
// and "*" matches any tag, so W/"ab", "cd" matches "cd".
bool tagMatches(const std::string& ifNoneMatch, const std::string& tag) {
    std::size_t start = 0;
    // The <= bound lets an empty header or a trailing comma give one empty item, which never
    // matches.
    while (start <= ifNoneMatch.size()) {
        std::size_t end = ifNoneMatch.find(',', start);
        if (end == std::string::npos) end = ifNoneMatch.size();
        std::string one = ifNoneMatch.substr(start, end - start);
        const std::size_t first = one.find_first_not_of(" \t");
        const std::size_t last = one.find_last_not_of(" \t");
        one = first == std::string::npos ? std::string() : one.substr(first, last - first + 1);
        if (one.rfind("W/", 0) == 0) one.erase(0, 2);
        if (one == "*" || (!one.empty() && one == tag)) return true;
        start = end + 1;
    }
    return false;
}

LiveSite::LiveSite(RegattaSource& source, std::string workFolder)
    : source_(source), folder_(workFolder.empty() ? newFolder() : std::move(workFolder)) {
    fs::create_directories(util::pathOf(folder_));
}

LiveSite::~LiveSite() {
    session_.reset();
    std::error_code ec;
    fs::remove_all(util::pathOf(folder_), ec);
}

void LiveSite::follow() {
    const auto now = std::chrono::steady_clock::now();
    // Looks at the source at most once per followInterval; the first call always looks.
    if (looked_ && now - lastLook_ < followInterval) return;
    looked_ = true;
    lastLook_ = now;
    if (!source_.available()) {
        // An unavailable source closes the copy, so pages answer 503 until it is back.
        drop();
        return;
    }
    if (!session_ || source_.changed()) refresh();
}

void LiveSite::refresh() {
    // The new copy goes into subfolder copies_ + 1, leaving the open one at copies_ untouched
    // until the new one opens.
    const fs::path folder = util::pathOf(folder_) / std::to_string(copies_ + 1);
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder, ec);
    const std::string base = util::textOf(folder / "Live");
    std::chrono::system_clock::time_point stateTime;
    std::unique_ptr<SnapshotSession> session;
    std::string why;
    try {
        if (source_.copyInto(base, stateTime)) {
            session = SnapshotSession::open(base + ".r47", why);
            if (!session) problem_ = why.empty() ? "Die Kopie der Regatta lässt sich nicht öffnen." : why;
        }
    } catch (const std::exception& e) {
        problem_ = e.what();
        session.reset();
    }
    // On failure the previous session, its folder and its cached pages stay.
    if (!session) {
        fs::remove_all(folder, ec);
        return; // the last copy stays; the next look tries again
    }
    // Only after the new copy opened is the old one closed and its folder removed, so the open
    // session always lives in subfolder copies_.
    if (session_) {
        session_.reset();
        fs::remove_all(util::pathOf(folder_) / std::to_string(copies_), ec);
    }
    session_ = std::move(session);
    session_->stateTime = stateTime;
    stateTime_ = stateTime;
    problem_.clear();
    pages_.clear();
    ++copies_;
}

void LiveSite::drop() {
    // copies_ is not lowered, so the next copy gets a fresh subfolder number; seen_ is kept.
    if (!session_) return;
    session_.reset();
    std::error_code ec;
    fs::remove_all(util::pathOf(folder_) / std::to_string(copies_), ec);
    pages_.clear();
}

Response LiveSite::answer(const Request& request) {
    Response r;
    r.headers = {{"Content-Type", "text/html; charset=utf-8"},
                 {"Cache-Control", "no-cache"},
                 {"X-Content-Type-Options", "nosniff"},
                 {"Referrer-Policy", "no-referrer"},
                 {"Content-Security-Policy", "default-src 'none'; style-src 'unsafe-inline'; "
                                             "script-src 'unsafe-inline'; connect-src 'self'"}};
    // Only GET and HEAD are served; HEAD is answered like GET but without a body.
    const bool head = request.method == "HEAD";
    if (request.method != "GET" && !head) {
        r.status = 405;
        r.headers.emplace_back("Allow", "GET, HEAD");
        r.body = errorPage(405);
        return r;
    }
    r.sendBody = !head;
    const Route route = matchRoute(request.target);
    // Unknown paths are refused before follow, so they never cause a copy.
    if (!route.known()) {
        r.status = 404;
        r.body = errorPage(404);
        return r;
    }
    follow();
    const Page& p = page(route);
    r.status = p.status;
    r.body = p.body;
    if (p.status != 200) return r;
    r.headers.emplace_back("ETag", p.tag);
    // A matching If-None-Match turns the answer into an empty 304.
    if (!request.ifNoneMatch.empty() && tagMatches(request.ifNoneMatch, p.tag)) {
        r.status = 304;
        r.body.clear();
        r.sendBody = false;
    }
    return r;
}

LiveSite::Page LiveSite::page(const Route& route) {
    // The cache key is the path plus "?en" for English, e.g. "/klasse/3?en".
    const std::string key = route.path() + (route.english ? "?en" : "");
    auto found = pages_.find(key);
    if (found != pages_.end()) return found->second;
    Page made = makePage(route);
    // Other statuses, 503 and 404 included, stay cached until refresh or drop clears the cache.
    if (made.status == 500) return made; // not kept: the next request tries again
    return pages_[key] = std::move(made);
}

// Remembers per class the result tag and the copy time it was first seen at; the time moves only
// when the tag changes. Tag A at 10:00, still A at 10:05, shows 10:00; B at 10:10 shows 10:10.
std::string LiveSite::lastScoredText(int classNo, const std::string& resultTag) {
    auto seen = seen_.find(classNo);
    if (seen == seen_.end() || seen->second.first != resultTag) seen_[classNo] = {resultTag, stateTime_};
    return timeText(seen_[classNo].second);
}

LiveSite::Page LiveSite::makePage(const Route& route) {
    if (!session_) return {503, errorPage(503), {}};
    try {
        lists::FrameData frame;
        frame.readRegatta(session_->dm.table(store::TableId::Regatta));
        if (frameSettings) frameSettings(frame);
        LivePages pages(*session_, frame, route.english);
        std::vector<ClassLine> classes = pages.scoredClasses();
        // The time a class last changed comes from its German result list, whose text (with a mark in
        // place of that time) stands for the class's result.
        auto stand = [&](int classNo) {
            // The German result page gets the mark, since its time depends on its own text; any
            // other page builds or reuses that page, which records the time as a side effect, and
            // reads it from seen_.
            if (route.kind == Route::Kind::Results && !route.english) return std::string(kStandMark);
            Route german{Route::Kind::Results, classNo, 0, false};
            page(german);
            auto seen = seen_.find(classNo);
            // Empty when no time has been recorded for the class.
            return seen == seen_.end() ? std::string() : timeText(seen->second.second);
        };
        std::optional<std::string> body;
        if (route.kind == Route::Kind::Index) {
            for (ClassLine& c : classes)
                c.lastScored = stand(c.classNo);
            body = pages.eventPage(classes);
        } else {
            auto line = std::find_if(classes.begin(), classes.end(),
                                     [&](const ClassLine& c) { return c.classNo == route.classNo; });
            // A class that is not scored gives 404, whatever the page.
            if (line == classes.end()) return {404, errorPage(404), {}};
            line->lastScored = stand(route.classNo);
            if (route.kind == Route::Kind::Results)
                body = pages.resultPage(*line);
            else if (route.kind == Route::Kind::Race)
                body = pages.racePage(*line, route.race);
            else
                body = pages.entryPage(*line);
            // The class's tag is taken with the mark still in place, so the time shown does not
            // feed back into it; then the time replaces the mark.
            if (body && route.kind == Route::Kind::Results && !route.english)
                replaceAll(*body, kStandMark, lastScoredText(route.classNo, entityTag(*body)));
        }
        if (!body) return {404, errorPage(404), {}};
        Page made;
        // The tag is computed over text that still holds the tag mark and then written in its
        // place, so the script's tag equals the ETag header sent with the page.
        made.tag = entityTag(*body);
        replaceAll(*body, kTagMark, made.tag);
        made.body = std::move(*body);
        return made;
    } catch (const std::exception& e) {
        // Any exception becomes 500, and its message is kept in problem_.
        problem_ = e.what();
        return {500, errorPage(500), {}};
    }
}

} // namespace kw::live
