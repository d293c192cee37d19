// The verbs that need a plug-in (pdf and kangaroo the list renderer, serve the results server) load it
// from the folders they are given, as kielwasser-cli loads the real ones from beside the program: a
// plug-in of this build is used; a missing one, a file that is no library, a library that is no
// plug-in and a plug-in of another build are each reported with exit status 1, and nothing is written.
// The plug-ins here are stand-ins built for the tests (tests/cli/plugins).

#include "SmallRegatta.h"
#include "live/Transport.h"
#include "platform/SharedLibrary.h"
#include "shell/Plugins.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace kw;
using namespace kw::cli::test;

namespace {

namespace fs = std::filesystem;

const std::string kFakes = KW_FAKE_PLUGINS;

// The file of a plug-in in a folder of stand-ins, as the loader names it.
std::string fakeFile(const std::string& variant, const std::string& file) {
    return (fs::path(kFakes + "/" + variant) / file).string();
}

CliRun runWith(shell::Plugins& plugins, const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = cli::runCommandLine(args, out, err, nullptr, {}, &plugins);
    return {status, out.str(), err.str()};
}

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A folder holding files under the plug-ins' names that are no libraries at all.
struct NotLibraries {
    TempDir dir;
    NotLibraries() {
        for (const char* name : {"kielwasser-render", "kielwasser-live"})
            std::ofstream(dir.file(platform::sharedLibraryFileName(name))) << "no library\n";
    }
};

} // namespace

TEST(PluginVerbs, AVerbWithoutItsPlugInSaysWhyAndWritesNothing) {
    SmallRegatta r;
    ASSERT_EQ(run({"score", r.group, "--class", "3", "--races", "1,2"}).status, 0);
    live::setServeFunction(nullptr);
    TempDir empty;
    NotLibraries notLibraries;
    const std::string renderFile = platform::sharedLibraryFileName("kielwasser-render");
    const std::string liveFile = platform::sharedLibraryFileName("kielwasser-live");
    struct Case {
        std::string folder;
        std::string renderer; // what `pdf` and `kangaroo` say after "needs "
        std::string server;   // what `serve` says after "needs "
    };
    const std::vector<Case> cases{
        {empty.path(), "the list renderer, which is not installed: there is no " + renderFile + " in " + empty.path(),
         "the results server, which is not installed: there is no " + liveFile + " in " + empty.path()},
        {notLibraries.dir.path(), "the list renderer, which cannot be loaded: ",
         "the results server, which cannot be loaded: "},
        {kFakes + "/foreign",
         "the list renderer, which is not installed: " + fakeFile("foreign", renderFile) +
             " is no plug-in of this program (it has no kielwasser_list_renderer)",
         "the results server, which is not installed: " + fakeFile("foreign", liveFile) +
             " is no plug-in of this program (it has no kielwasser_results_server)"},
        {kFakes + "/stale",
         "the list renderer, but " + fakeFile("stale", renderFile) +
             " belongs to another build of the program and is refused (it is 0.0.1 another build, this program is " +
             shell::kPluginStamp + ")",
         "the results server, but " + fakeFile("stale", liveFile) +
             " belongs to another build of the program and is refused"},
    };
    for (const Case& c : cases) {
        shell::Plugins plugins({c.folder});
        const std::string target = r.dir.file("liste.pdf");
        const CliRun pdf = runWith(plugins, {"pdf", r.group, "--list", "245", "--class", "3", target});
        EXPECT_EQ(pdf.status, 1) << c.folder;
        EXPECT_NE(pdf.err.find("kielwasser-cli pdf needs " + c.renderer), std::string::npos) << pdf.err;
        const CliRun kangaroo = runWith(plugins, {"kangaroo", r.group, "--duration", "00:30", target});
        EXPECT_EQ(kangaroo.status, 1) << c.folder;
        EXPECT_NE(kangaroo.err.find("kielwasser-cli kangaroo needs " + c.renderer), std::string::npos) << kangaroo.err;
        EXPECT_FALSE(fs::exists(target)) << c.folder;
        const CliRun serve = runWith(plugins, {"serve", r.group});
        EXPECT_EQ(serve.status, 1) << c.folder;
        EXPECT_NE(serve.err.find("kielwasser-cli serve needs " + c.server), std::string::npos) << serve.err;
        EXPECT_EQ(serve.out, "") << c.folder;
    }
}

TEST(PluginVerbs, APlugInOfThisBuildDoesTheWorkFromTheFirstFolderThatHasIt) {
    SmallRegatta r;
    ASSERT_EQ(run({"score", r.group, "--class", "3", "--races", "1,2"}).status, 0);
    live::setServeFunction(nullptr);
    TempDir empty;
    // Looked for in the program's folder first, then in the installed library folder.
    shell::Plugins plugins({empty.path(), kFakes + "/current"});
    const std::string target = r.dir.file("liste.pdf");
    const CliRun pdf = runWith(plugins, {"pdf", r.group, "--list", "245", "--class", "3", target});
    ASSERT_EQ(pdf.status, 0) << pdf.err;
    EXPECT_EQ(fileText(target), "fake renderer: 1 pages\n");
    EXPECT_EQ(pdf.out, target + ": 1 page\n");
    // The results server gets the site: its overview page answers.
    const CliRun serve = runWith(plugins, {"serve", r.group, "--port", "8123"});
    ASSERT_EQ(serve.status, 0) << serve.err;
    EXPECT_EQ(serve.out.rfind("fake server on 127.0.0.1:8123, GET / 200 ", 0), 0u) << serve.out;
    // A plug-in of another build in the first folder is refused, not passed over for a later one.
    shell::Plugins staleFirst({kFakes + "/stale", kFakes + "/current"});
    std::string why;
    EXPECT_EQ(staleFirst.listRenderer(why), nullptr);
    EXPECT_NE(why.find(kFakes + "/stale"), std::string::npos) << why;
}
