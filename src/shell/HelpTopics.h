#pragma once

#include <span>
#include <string>
#include <string_view>

namespace kw::shell {

// Where the user guide explains a window, page or dialog: the guide's page (a file in the guide's
// folder "KW47bHilfe"), the anchor of the section on it and the section's heading as the guide
// shows it. F1 and every "Hilfe" button open the help window there.
struct HelpTopic {
    std::string_view window;  // the window's name: "TSheetKlassen", "TOption", "TDlgGrup", ...
    std::string_view page;    // "klassen.html"
    std::string_view anchor;  // "klassen"
    std::string_view heading; // "Die Seite „Klassen“"
};

class HelpTopics {
public:
    // The folder of the guide's pages beside its start page "KW47bHilfe.html".
    static constexpr const char* kGuideFolder = "KW47bHilfe";

    // Every window with its own section, in the order of the guide.
    static std::span<const HelpTopic> all();
    // The section of a window; the main window's section (menus and tool bar) for a window
    // without one of its own.
    static const HelpTopic& forWindow(std::string_view window);
    // The guide's page of a topic relative to the folder of the start page, with its anchor:
    // "KW47bHilfe/klassen.html#klassen".
    static std::string location(const HelpTopic& topic);
};

} // namespace kw::shell
