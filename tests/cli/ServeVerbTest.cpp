// kielwasser-cli serve and the results site behind it: the site answers from a copy of the stored
// group, follows its saves, never locks or writes it, and answers conditional requests with 304.
// The HTTP server itself is tested from a shell with a real client (tests/live/serve.sh).

#include "SmallRegatta.h"
#include "lists/Timestamp.h"
#include "live/LiveSite.h"
#include "live/RegattaSource.h"
#include "live/Transport.h"
#include "store/GroupCommit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

using namespace kw;
using namespace kw::cli::test;

namespace {

namespace fs = std::filesystem;

// Every file beside the group with its size and modification time.
std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> folderState(const std::string& folder) {
    // Snapshot of the folder keyed by file name, holding each regular file's size and modification
    // time. Two equal snapshots mean no file was added, removed, resized or touched; subfolders
    // are skipped.
    std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> state;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.is_regular_file()) state[e.path().filename().string()] = {e.file_size(), e.last_write_time()};
    return state;
}

// Sends a GET request through the site without any server. The third request field carries the
// client's tag, and an empty tag makes the request unconditional, so the page always comes back
// with status 200.
live::Response get(live::LiveSite& site, const std::string& target, const std::string& tag = {}) {
    return site.answer({"GET", target, tag});
}

// Puts a serve function in for one test and takes it out again.
struct PluggedServe {
    // The destructor clears the function again, so a test that stops early on a failed ASSERT does
    // not leave its fake server plugged in for later tests.
    explicit PluggedServe(live::ServeFunction f) { live::setServeFunction(std::move(f)); }
    ~PluggedServe() { live::setServeFunction(nullptr); }
};

TEST(ServeVerb, UsageErrorsAndGroupsThatAreNotThere) {
    SmallRegatta r;
    // The fake server returns 0 at once, so any status 2 below comes from reading the arguments,
    // not from serving. Ports 0 and 65536 fall outside the accepted range, and "80a" is not all
    // digits.
    PluggedServe plugged(
        [](live::LiveSite&, const live::ServeOptions&, std::ostream&, std::ostream&) { return 0; });
    const std::vector<std::vector<std::string>> usage{
        {"serve"},
        {"serve", r.group, r.group},
        {"serve", r.group, "--port"},
        {"serve", r.group, "--port", "0"},
        {"serve", r.group, "--port", "65536"},
        {"serve", r.group, "--port", "80a"},
        {"serve", r.group, "--take-over"},
        {"serve", r.group, "--force"},
    };
    for (const auto& args : usage)
        EXPECT_EQ(run(args).status, 2) << args.back();
    // A group file that does not exist is a runtime failure with status 1, not a usage error, and
    // the message names the file.
    const CliRun missing = run({"serve", r.dir.file("Fehlt.r47")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("Fehlt.r47"), std::string::npos) << missing.err;
}

TEST(ServeVerb, WithoutAnHttpServerTheVerbSaysSo) {
    SmallRegatta r;
    // With no serve function plugged in, the verb has nothing to hand the site to and ends with
    // status 1.
    live::setServeFunction(nullptr);
    const CliRun served = run({"serve", r.group});
    EXPECT_EQ(served.status, 1);
    EXPECT_NE(served.err.find("kielwasser-cli serve needs the results server, which is not installed"),
              std::string::npos)
        << served.err;
}

TEST(ServeVerb, ServesTheStoredGroupWhileTheOfficeScoresAndSavesIt) {
    SmallRegatta r;
    ASSERT_EQ(run({"score", r.group, "--class", "3", "--races", "1"}).status, 0);
    live::ServeOptions asked;
    std::string before, after, tagBefore;
    int afterStatus = 0;
    bool tagAnswered304 = false;
    // The fake server plays the browser and the race office in turn, all inside the serve run.
    // This checks that a score run can save while the site is serving.
    PluggedServe plugged(
        [&](live::LiveSite& site, const live::ServeOptions& options, std::ostream&, std::ostream&) {
            asked = options;
            // A follow interval of zero makes the site look for changes to the stored group on
            // every request instead of waiting between checks.
            site.followInterval = std::chrono::milliseconds(0);
            const live::Response first = get(site, "/klasse/3");
            before = first.body;
            tagBefore = *first.header("ETag");
            // The office scores the next race and saves while the pages are served: the group is not
            // locked by the server.
            const CliRun scored = run({"score", r.group, "--class", "3", "--races", "1,2"});
            EXPECT_EQ(scored.status, 0) << scored.err;
            // The tag from before the re-score no longer matches, so the page comes back in full
            // with status 200 and now links race 2.
            const live::Response second = get(site, "/klasse/3", tagBefore);
            afterStatus = second.status;
            after = second.body;
            // Sending the fresh tag straight back must give 304, because nothing has changed since
            // that answer.
            tagAnswered304 = get(site, "/klasse/3", *second.header("ETag")).status == 304;
            return 0;
        });
    // The options passed on the command line reach the serve function unchanged; the test checks
    // them after the run has returned.
    const CliRun served = run({"serve", r.group, "--port", "8123", "--bind", "0.0.0.0"});
    ASSERT_EQ(served.status, 0) << served.err;
    EXPECT_EQ(asked.port, 8123);
    EXPECT_EQ(asked.address, "0.0.0.0");
    EXPECT_EQ(before.find("/klasse/3/wettfahrt/2"), std::string::npos) << "race 2 was not scored yet";
    EXPECT_EQ(afterStatus, 200) << "the re-scored class has a new tag";
    EXPECT_NE(after.find("/klasse/3/wettfahrt/2"), std::string::npos) << after;
    EXPECT_TRUE(tagAnswered304);

    // Without --bind only this computer is served, on port 8047.
    PluggedServe defaults(
        [&](live::LiveSite&, const live::ServeOptions& options, std::ostream&, std::ostream&) {
            asked = options;
            return 0;
        });
    ASSERT_EQ(run({"serve", r.group}).status, 0);
    EXPECT_EQ(asked.address, "127.0.0.1");
    EXPECT_EQ(asked.port, 8047);
}

TEST(LiveSite, PagesAreMadeFromACopyAndTheGroupIsNeverWritten) {
    SmallRegatta r;
    ASSERT_EQ(run({"score", r.group, "--class", "3", "--races", "1,2", "--discards", "1"}).status, 0);
    // The snapshot is taken after scoring, so only what the site itself does could change it.
    const auto stored = folderState(r.dir.path());
    {
        // The site lives in its own block so its destructor runs before the last comparison. This
        // shows that tearing the site down writes nothing either.
        live::StoredGroupSource source(r.group);
        live::LiveSite site(source);
        for (const char* target : {"/", "/klasse/3", "/klasse/3/wettfahrt/1", "/klasse/3/wettfahrt/2",
                                   "/klasse/3/meldeliste", "/?lang=en", "/klasse/3?lang=en"})
            EXPECT_EQ(get(site, target).status, 200) << target << "\n" << site.problem();
        EXPECT_EQ(folderState(r.dir.path()), stored) << "no lock, no working table, nothing written";
    }
    EXPECT_EQ(folderState(r.dir.path()), stored);
}

TEST(LiveSite, AnswersGetAndHeadWithTagsAndEverythingElseWithShortGermanPages) {
    SmallRegatta r;
    ASSERT_EQ(run({"score", r.group, "--class", "3", "--races", "1,2"}).status, 0);
    live::StoredGroupSource source(r.group);
    live::LiveSite site(source);
    const live::Response page = get(site, "/klasse/3");
    ASSERT_EQ(page.status, 200) << site.problem();
    ASSERT_NE(page.header("ETag"), nullptr);
    const std::string tag = *page.header("ETag");
    EXPECT_EQ(*page.header("Content-Type"), "text/html; charset=utf-8");
    EXPECT_NE(page.body.find("var tag='" + tag + "'"), std::string::npos) << "the page knows its own tag";
    EXPECT_NE(page.body.find("<meta name=\"viewport\""), std::string::npos);
    EXPECT_NE(page.body.find("setInterval"), std::string::npos) << "the page asks for changes";

    // The client may send a list of tags. A match with any entry, here the second one, gives 304
    // with no body.
    const live::Response same = get(site, "/klasse/3", "\"other\", " + tag);
    EXPECT_EQ(same.status, 304);
    EXPECT_FALSE(same.sendBody);
    EXPECT_TRUE(same.body.empty());

    // A HEAD request still builds the full body and only marks it as not to be sent. Its length
    // therefore equals what GET would send.
    const live::Response head = site.answer({"HEAD", "/klasse/3", ""});
    EXPECT_EQ(head.status, 200);
    EXPECT_FALSE(head.sendBody);
    EXPECT_EQ(head.body.size(), page.body.size()) << "its length is what GET sends";
    EXPECT_EQ(*head.header("ETag"), tag);

    // Lowercase "get" is refused too, because method names are matched exactly. Every refusal
    // lists the two allowed methods in its Allow header.
    for (const char* method : {"POST", "PUT", "DELETE", "OPTIONS", "TRACE", "get"}) {
        const live::Response refused = site.answer({method, "/klasse/3", ""});
        EXPECT_EQ(refused.status, 405) << method;
        ASSERT_NE(refused.header("Allow"), nullptr);
        EXPECT_EQ(*refused.header("Allow"), "GET, HEAD");
    }
    // Unknown routes, traversal attempts, a class that was not scored, a race that was not scored.
    for (const char* target :
         {"/klasse/8", "/klasse/4", "/klasse/3/wettfahrt/3", "/../Klein.r47", "/%2e%2e/Klein.r47",
          "/Klein.r47", "//etc/passwd", "/klasse\\3", "/klasse/3/.."}) {
        const live::Response missing = get(site, target);
        EXPECT_EQ(missing.status, 404) << target;
        EXPECT_NE(missing.body.find("Diese Seite gibt es nicht."), std::string::npos) << target;
        // Not-found pages carry no ETag, so a client can never get a 304 for them.
        EXPECT_EQ(missing.header("ETag"), nullptr);
    }
    const live::Response english = get(site, "/klasse/3?lang=en");
    EXPECT_NE(english.body.find("<html lang=\"en\">"), std::string::npos);
    EXPECT_NE(english.body.find(">Results<"), std::string::npos);
    // The language is part of what the tag covers, so the English page of the same class has a
    // different tag.
    EXPECT_NE(*english.header("ETag"), tag);
}

TEST(LiveSite, AStatusChangeAndANewRaceGiveNewTagsAndNoCopyIsTakenDuringASave) {
    SmallRegatta r;
    ASSERT_EQ(run({"score", r.group, "--class", "3", "--races", "1"}).status, 0);
    live::StoredGroupSource source(r.group);
    live::LiveSite site(source);
    site.followInterval = std::chrono::milliseconds(0);
    const live::Response first = get(site, "/klasse/3");
    const std::string event = get(site, "/").body;
    EXPECT_NE(event.find("vorläufig"), std::string::npos) << event;
    // When the class was scored: the group was saved just now.
    const std::string today = lists::timestampText(platform::SystemClock().now()).substr(0, 10);
    EXPECT_NE(event.find("<td>" + today), std::string::npos) << event;
    // The site counts the copies it has taken of the stored group. The class page and the event
    // page were both answered from one copy.
    EXPECT_EQ(site.copies(), 1);

    // A save under way (its commit record is there): no copy is taken, the last one still serves.
    const std::string record = store::GroupCommit::recordName(r.dir.file("Klein"));
    ASSERT_EQ(run({"score", r.group, "--class", "3", "--races", "1,2"}).status, 0);
    // An empty commit record is enough to mark a save as under way. The site then keeps serving
    // its last copy, so the old tag still gets 304 even though race 2 is stored by now.
    std::ofstream(record) << "";
    EXPECT_EQ(get(site, "/klasse/3", *first.header("ETag")).status, 304);
    EXPECT_EQ(site.copies(), 1);
    // Once the record is gone, the next request takes a second copy and answers with the new
    // content.
    fs::remove(record);
    const live::Response second = get(site, "/klasse/3", *first.header("ETag"));
    EXPECT_EQ(second.status, 200);
    EXPECT_EQ(site.copies(), 2);
    EXPECT_NE(second.body.find("/klasse/3/wettfahrt/2"), std::string::npos);

    // The result status the print page keeps ("End-Ergebnis") shows on the event and class pages.
    const CliRun html = run({"html", r.group, "--class", "3", "--status", "2", r.dir.file("Erg.htm")});
    ASSERT_EQ(html.status, 0) << html.err;
    const live::Response third = get(site, "/klasse/3", *second.header("ETag"));
    EXPECT_EQ(third.status, 200);
    EXPECT_NE(third.body.find("endgültig"), std::string::npos);
    EXPECT_NE(get(site, "/").body.find("endgültig"), std::string::npos);
}

// A save puts new stored files in place. The pages see it also when a file keeps its size and its
// time reads the same (on Windows the standard library reads file times in whole seconds, and two
// saves within a second were missed).
TEST(LiveSite, AStoredFileReplacedWithTheSameSizeAndTimeIsAChange) {
    SmallRegatta r;
    ASSERT_EQ(run({"score", r.group, "--class", "3", "--races", "1"}).status, 0);
    live::StoredGroupSource source(r.group);
    std::chrono::system_clock::time_point stateTime;
    // Copying fills in the time of the state that was copied. Right after a copy the source
    // reports no change.
    ASSERT_TRUE(source.copyInto(r.dir.file("Kopie"), stateTime));
    EXPECT_FALSE(source.changed());

    // The file is copied, given the stored file's own modification time, then renamed over it.
    // Size and time stay the same, so they alone cannot reveal the change.
    const std::string stored = r.dir.file("Klein.K47"), fresh = r.dir.file("Klein.K47.neu");
    fs::copy_file(stored, fresh);
    fs::last_write_time(fresh, fs::last_write_time(stored));
    fs::rename(fresh, stored);
    EXPECT_TRUE(source.changed()) << "a new file in place of the stored one";
    // Taking a new copy resets the change report again.
    ASSERT_TRUE(source.copyInto(r.dir.file("Kopie2"), stateTime));
    EXPECT_FALSE(source.changed());
}

TEST(LiveSite, TextOfTheRegattaIsShownAsTextNeverAsMarkup) {
    TempDir dir;
    const std::string csv = dir.file("r.csv"), group = dir.file("R.r47");
    // The regatta and class names contain markup characters and quotes that the pages must escape.
    std::ofstream(csv, std::ios::binary)
        << regattaLine("Cup <script>&\"x\"") << classLine(3, "Jollen <b>", "P") << entryLine("101", "")
        << entryLine("102", "") << resultLine("101", 1, "1", "") << resultLine("102", 1, "2", "");
    ASSERT_EQ(run({"import-csv", csv, group}).status, 0);
    ASSERT_EQ(run({"score", group, "--class", "3", "--races", "1"}).status, 0);
    live::StoredGroupSource source(group);
    live::LiveSite site(source);
    for (const char* target : {"/", "/klasse/3", "/klasse/3/wettfahrt/1", "/klasse/3/meldeliste"}) {
        const std::string body = get(site, target).body;
        // No raw tag may appear on any page, and each page must show at least one escaped
        // less-than sign.
        EXPECT_EQ(body.find("<script>&"), std::string::npos) << target;
        EXPECT_EQ(body.find("<b>"), std::string::npos) << target;
        EXPECT_NE(body.find("&lt;"), std::string::npos) << target;
    }
    // The event page shows the full regatta name with less-than, greater-than, ampersand and quote
    // each escaped.
    EXPECT_NE(get(site, "/").body.find("Cup &lt;script&gt;&amp;&quot;x&quot;"), std::string::npos);
}

} // namespace
