// Every window with a section of its own finds that section in the user guide: the guide's page
// exists and a heading there carries the anchor and the heading the help window is checked for.

#include "shell/HelpTopics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace {

const std::string kGuide = std::string(KW_TEST_DATA_DIR) + "/../../docs/help/";

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The text of the heading element that carries id="anchor", tags removed; "" when there is none.
std::string headingWithId(const std::string& html, std::string_view anchor) {
    const std::regex heading("<h([1-4])[^>]*\\bid=\"" + std::string(anchor) + "\"[^>]*>([\\s\\S]*?)</h\\1>");
    std::smatch match;
    if (!std::regex_search(html, match, heading)) return {};
    return std::regex_replace(match[2].str(), std::regex("<[^>]*>"), "");
}

TEST(HelpTopics, EverySectionIsInTheGuideUnderItsAnchorAndHeading) {
    ASSERT_TRUE(std::filesystem::is_regular_file(kGuide + "KW47bHilfe.html"));
    std::set<std::string> windows;
    for (const kw::shell::HelpTopic& topic : kw::shell::HelpTopics::all()) {
        EXPECT_TRUE(windows.insert(std::string(topic.window)).second) << "twice: " << topic.window;
        const std::string page = kGuide + kw::shell::HelpTopics::kGuideFolder + "/" + std::string(topic.page);
        ASSERT_TRUE(std::filesystem::is_regular_file(page)) << page;
        EXPECT_EQ(headingWithId(readFile(page), topic.anchor), topic.heading) << topic.window;
    }
}

TEST(HelpTopics, AWindowWithoutASectionGetsTheMainWindowsSection) {
    EXPECT_EQ(kw::shell::HelpTopics::forWindow("TOption").page, "optionen.html");
    EXPECT_EQ(kw::shell::HelpTopics::location(kw::shell::HelpTopics::forWindow("TSheetSegler")),
              "KW47bHilfe/segler.html#segler");
    EXPECT_EQ(kw::shell::HelpTopics::forWindow("").window, "TMainForm");
    EXPECT_EQ(kw::shell::HelpTopics::forWindow("TDlgNichtDa").anchor, "hauptfenster");
}

} // namespace
