#pragma once

// A small regatta for the verb tests, made through import-csv from exchange lines built in code.

#include "cli/CommandLine.h"
#include "lists/ListRenderer.h"
#include "support/ExchangeLines.h"
#include "support/ScriptedPlatform.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

namespace kw::cli::test {

using kw::test::TempDir;

struct CliRun {
    int status;
    std::string out, err;
};

inline CliRun run(std::vector<std::string> args, lists::ListRenderer* renderer = nullptr) {
    std::ostringstream out, err;
    int status = cli::runCommandLine(args, out, err, renderer);
    return {status, out.str(), err.str()};
}

using kw::test::exchangeLine;
// One exchange line: the section and its fields by number (1-based), the others empty.
inline std::string line(const std::string& section, int fieldCount, std::map<int, std::string> fields) {
    return exchangeLine(section, fieldCount, std::move(fields));
}

// The regatta's own line: its name, every option off but those given (field number -> text).
inline std::string regattaLine(const std::string& name, const std::map<int, std::string>& options = {}) {
    std::map<int, std::string> fields{{1, name}, {12, "0"}, {21, "0"}, {22, "0"}, {28, "0"}, {29, "0"},
                                      {30, "0"}, {31, "0"}, {32, "0"}, {33, "0"}, {52, "0"}};
    for (const auto& [field, text] : options)
        fields[field] = text;
    return line("Reg_V4.7", 56, std::move(fields));
}

inline std::string key(const std::string& sailNo) {
    return "00" + std::string(10 - sailNo.size(), ' ') + sailNo + "GER&&&0300";
}

// A class scored by places in races; `group` and `final` mark it for group scoring or for the final.
inline std::string classLine(int n, const std::string& name, const std::string& kind, bool group = false,
                             bool final = false) {
    kw::test::ExchangeClass c{n, name, kind};
    c.group = group;
    c.final = final;
    c.takeOverPrimary = true;
    return kw::test::exchangeClassLine(c);
}

inline std::string entryLine(const std::string& sailNo, const std::string& secondary) {
    std::map<int, std::string> fields = {
        {1, key(sailNo)}, {2, sailNo},     {3, "GER"}, {4, sailNo}, {6, "Name" + sailNo},
        {32, "3"},        {34, secondary}, {43, "J"},  {44, "J"},   {45, "J"},
        {68, "N"}};
    for (int number : {28, 29, 30, 31, 39, 41, 58, 69, 72, 74}) // numbers that must be given
        fields[number] = "0";
    return line("Seg", 74, fields);
}

inline std::string resultLine(const std::string& sailNo, int race, const std::string& place,
                              const std::string& code) {
    return line("Er", 21,
                {{1, key(sailNo)},
                 {2, std::to_string(race)},
                 {3, std::to_string(race)},
                 {4, sailNo},
                 {5, "GER"},
                 {6, place},
                 {16, code},
                 {18, "0"},
                 {20, "0"}});
}

struct ExchangeLines {
    std::vector<std::string> lines;
    // The fields of the first line that starts with `start`; fields[0] is the section mark, so
    // fields[n] is field n.
    std::vector<std::string> fields(const std::string& start) const {
        for (const std::string& text : lines) {
            if (!text.starts_with(start)) continue;
            std::vector<std::string> fields;
            std::istringstream split(text);
            for (std::string f; std::getline(split, f, ';');)
                fields.push_back(f);
            return fields;
        }
        return {};
    }
};

// Class 3 with three boats and two races (101 and 102 also in the secondary class 8):
// race 1: 101 first, 102 second, 103 DNF; race 2: 102, 101, 103.
struct SmallRegatta {
    TempDir dir;
    std::string group = dir.file("Klein.r47");

    SmallRegatta() {
        const std::string csv = dir.file("klein.csv");
        std::ofstream(csv, std::ios::binary)
            << regattaLine("Kleine Regatta") << classLine(3, "Jollen", "P")
            << classLine(8, "Jollen Jugend", "S") << entryLine("101", "8") << entryLine("102", "8")
            << entryLine("103", "") << resultLine("101", 1, "1", "") << resultLine("102", 1, "2", "")
            << resultLine("103", 1, "", "DNF") << resultLine("101", 2, "2", "")
            << resultLine("102", 2, "1", "") << resultLine("103", 2, "3", "");
        CliRun imported = run({"import-csv", csv, group});
        EXPECT_EQ(imported.status, 0) << imported.err;
    }

    // The exchange file of the group as it is stored now.
    ExchangeLines exported() {
        const std::string csv = dir.file("export.csv");
        CliRun r = run({"export-csv", group, csv});
        EXPECT_EQ(r.status, 0) << r.err;
        ExchangeLines lines;
        std::ifstream in(csv, std::ios::binary);
        for (std::string text; std::getline(in, text);) {
            if (text.ends_with('\r')) text.pop_back();
            lines.lines.push_back(text);
        }
        return lines;
    }
};

} // namespace kw::cli::test
