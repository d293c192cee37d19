// The results server matches every request target against its fixed routes; whatever else comes
// (a path that climbs out, an encoded dot, a backslash, a file name) names no page.

#include "live/LiveRoute.h"
#include "live/LiveSite.h"

#include <gtest/gtest.h>

using kw::live::matchRoute;
using kw::live::Route;
using Kind = Route::Kind;

namespace {

// Class, race and language have defaults, so each case lists only what differs from an index page
// in German.
struct RouteCase {
    const char* target;
    Kind kind;
    int classNo = 0;
    int race = 0;
    bool english = false;
};

TEST(LiveRoute, KnownRoutesGiveTheirClassRaceAndLanguage) {
    // Class and race numbers run from 1 to 15. lang=en sets English wherever it appears in the
    // query, while lang=de leaves German in place.
    const RouteCase cases[] = {
        {"/", Kind::Index},
        {"/?lang=en", Kind::Index, 0, 0, true},
        {"/?x=1&lang=en", Kind::Index, 0, 0, true},
        {"/?lang=de", Kind::Index},
        {"/klasse/1", Kind::Results, 1},
        {"/klasse/15", Kind::Results, 15},
        {"/klasse/3?lang=en", Kind::Results, 3, 0, true},
        {"/klasse/3/wettfahrt/1", Kind::Race, 3, 1},
        {"/klasse/3/wettfahrt/15?lang=en", Kind::Race, 3, 15, true},
        {"/klasse/12/meldeliste", Kind::Entries, 12},
    };
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(c.target);
        const Route r = matchRoute(c.target);
        EXPECT_EQ(r.kind, c.kind);
        EXPECT_EQ(r.classNo, c.classNo);
        EXPECT_EQ(r.race, c.race);
        EXPECT_EQ(r.english, c.english);
        // Building the path from the matched route and matching it again must give the same kind.
        EXPECT_EQ(matchRoute(r.path()).kind, c.kind) << "the route's own path names it again";
    }
}

TEST(LiveRoute, EverythingElseIsUnknown) {
    // Numbers outside 1 to 15 are refused, as are leading zeros, a trailing slash, any text after
    // the last segment and upper-case segment names. The segments are matched exactly and are
    // never decoded or normalised.
    const char* const targets[] = {
        "", "klasse/1", "/klasse", "/klasse/", "/klasse/1/", "/klasse/0", "/klasse/16", "/klasse/01",
        "/klasse/100", "/klasse/-1", "/klasse/1/wettfahrt", "/klasse/1/wettfahrt/0", "/klasse/1/wettfahrt/16",
        "/klasse/1/wettfahrt/1/x", "/klasse/1/meldeliste/x", "/Klasse/1", "/klasse/1/Meldeliste",
        // climbing out of the site, encoded or not
        "/..", "/../etc/passwd", "/klasse/../klasse/1", "/klasse/1/..", "/%2e%2e/etc/passwd", "/%2E%2E/",
        "/klasse/%31", "/.%2e/", "/klasse/1%2f..", "/%2fetc%2fpasswd",
        // absolute paths, backslashes, doubled slashes, absolute URIs and file names
        "//etc/passwd", "/etc/passwd", "/klasse//1", "/klasse\\1", "\\..\\windows", "/..\\..\\x",
        "http://example.org/", "C:\\regatta.r47", "/Regatta.r47", "/index.html", "/favicon.ico",
        "/klasse/1.htm", "/ klasse/1", "/klasse/1 ", "/klasse/1#x"};
    for (const char* target : targets) {
        SCOPED_TRACE(target);
        EXPECT_EQ(matchRoute(target).kind, Kind::Unknown);
    }
}

TEST(LiveTag, TagsAreQuotedAndMatchedAsBrowsersSendThem) {
    // The tag is 18 characters: 16 between two double quotes. It depends only on the content, so a
    // single extra dot changes it.
    const std::string tag = kw::live::entityTag("<p>Seite</p>");
    EXPECT_EQ(tag.size(), 18u);
    EXPECT_EQ(tag.front(), '"');
    EXPECT_EQ(tag.back(), '"');
    EXPECT_EQ(tag, kw::live::entityTag("<p>Seite</p>"));
    EXPECT_NE(tag, kw::live::entityTag("<p>Seite.</p>"));
    EXPECT_TRUE(kw::live::tagMatches(tag, tag));
    // A match is accepted with a weak W/ prefix, as one entry in a comma-separated list with
    // spaces around it, or as *. An empty header matches nothing.
    EXPECT_TRUE(kw::live::tagMatches("W/" + tag, tag));
    EXPECT_TRUE(kw::live::tagMatches("\"x\", " + tag + " ,\"y\"", tag));
    EXPECT_TRUE(kw::live::tagMatches("*", tag));
    EXPECT_FALSE(kw::live::tagMatches("", tag));
    EXPECT_FALSE(kw::live::tagMatches("\"x\", \"y\"", tag));
    EXPECT_FALSE(kw::live::tagMatches(tag.substr(1, 16), tag)) << "without quotes it is another tag";
}

} // namespace
