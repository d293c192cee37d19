#pragma once

// Lines of the regatta exchange file built in code, for tests that make a regatta through the
// exchange file.

#include <map>
#include <string>

namespace kw::test {

// One exchange line: the section and its fields by number (1-based), the others empty.
inline std::string exchangeLine(const std::string& section, int fieldCount,
                                std::map<int, std::string> fields) {
    std::string text = "#" + section + ";";
    for (int i = 1; i <= fieldCount; ++i)
        text += fields[i] + ";";
    return text + "\r\n";
}

// A class scored by places in races (class scoring "K", results "R") with what the tests vary.
struct ExchangeClass {
    int number = 0;
    std::string name;           // "Klasse <number>" when empty
    std::string kind = "P";     // Kl_Art: "P" primary, "S" secondary
    std::string points = "LPS"; // Pkt_System
    bool group = false;         // Gr_Wert: group scoring
    bool final = false;         // MO-F: a class of the championship final
    int discards = 0;           // Anz_Strei
    bool takeOverPrimary = false;
    int protocolPrint = 1; // DrProtokoll
};

inline std::string exchangeClassLine(const ExchangeClass& c) {
    return exchangeLine("Kla", 29,
                        {{1, std::to_string(c.number)},
                         {2, c.name.empty() ? "Klasse " + std::to_string(c.number) : c.name},
                         {3, "K"},
                         {4, "Klassen-Wertung"},
                         {5, "R"},
                         {6, "Rangplatz"},
                         {7, c.points},
                         {8, "N"},
                         {9, "0"},
                         {10, "1"},
                         {11, "N"},
                         {12, c.kind},
                         {13, c.group ? "J" : "N"},
                         {14, c.final ? "J" : "N"},
                         {15, std::to_string(c.discards)},
                         {16, "0"},
                         {17, std::string(24, '0')},
                         {18, "N"},
                         {19, std::string(15, '0')},
                         {20, c.takeOverPrimary ? "J" : "N"},
                         {21, std::string(120, '0')},
                         {22, "0"},
                         {23, std::to_string(c.protocolPrint)},
                         {24, "0"},
                         {25, "0"},
                         {26, "0"},
                         {29, "N"}});
}

} // namespace kw::test
