#pragma once

#include "exchange/ResultFileExport.h"
#include "platform/Platform.h"
#include "scoring/RegattaFixture.h"
#include "store/ClassParams.h"
#include "store/DataModule.h"
#include "util/Windows1252.h"

#include <string>
#include <vector>

namespace kw::exchange::test {

// A regatta in memory with one class of boats "101", "102", ... whose files are written by the file
// procedure of the print page into memory.
struct FileRegatta : scoring::test::RegattaFixture {
    explicit FileRegatta(int boats = 3, const std::string& scoring = "K", const std::string& result = "R") {
        tables.create(store::TableId::Crew);
        addClass(1, scoring, result);
        for (int i = 0; i < boats; ++i)
            keys.push_back(addEntry(std::to_string(101 + i), 1));
        frame.timestamp = "13.12.2026  14:05";
        frame.RegName = "Herbstpokal";
        frame.RegDatum = "26.09.2026";
        frame.WfLeiter = "Hauke";
    }

    void setRegatta(const std::string& field, const std::string& value) {
        store::View& r = view(store::ViewId::Regatta);
        r.first();
        r.edit();
        r.setText(field, value);
        r.post();
    }
    void setRegattaFlag(const std::string& field, bool value) {
        store::View& r = view(store::ViewId::Regatta);
        r.first();
        r.edit();
        r.setBool(field, value);
        r.post();
    }
    void setClass(const std::string& field, const std::string& value) {
        store::View& k = view(store::ViewId::Klass);
        k.findKey({1});
        k.edit();
        k.setText(field, value);
        k.post();
    }
    void setEntry(int boat, const std::string& field, const std::string& value) {
        store::View& s = view(store::ViewId::Segler);
        s.findKey({keys[std::size_t(boat)]});
        s.edit();
        s.setText(field, value);
        s.post();
    }
    void setClassFlag(const std::string& field, bool value) {
        store::View& k = view(store::ViewId::Klass);
        k.findKey({1});
        k.edit();
        k.setBool(field, value);
        k.post();
    }
    // Races marked for scoring and the number of discards.
    void score(const std::string& marks, int discards = 0) {
        setClass("Gewert_Wf", marks);
        setClass("Anz_Strei", std::to_string(discards));
        params.at(1).Discards = discards;
    }
    // Places of the boats in a race, one text per boat: a place, a code, or "RDG:5,5".
    void race(int w, const std::vector<std::string>& cells) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const std::string& c = cells[i];
            if (c.empty()) continue;
            if (c.rfind("RDG:", 0) == 0 || c.rfind("SCP:", 0) == 0 || c.rfind("DPI:", 0) == 0)
                addResult(keys[i], w, {{"DNF", c.substr(0, 3)}, {"WiedgutPkt", c.substr(4)}});
            else if (c[0] >= '0' && c[0] <= '9')
                addResult(keys[i], w, {{"GesegRang", c}});
            else
                addResult(keys[i], w, {{"DNF", c}});
        }
    }

    // The bytes of the file of class 1, as the button writes them, in UTF-8 for readable tests.
    std::string file(FileFormat format, lists::ListOptions options) {
        options.classes = {1};
        frame.readRegatta(tables.dm.table(store::TableId::Regatta));
        frame.RegName = "Herbstpokal";
        frame.RegDatum = "26.09.2026";
        frame.WfLeiter = "Hauke";
        ResultFileExport files(tables.dm, engine, platform.platform, clubName);
        const std::string path = tables.dir.file("out_" + std::to_string(++count) +
                                                 (format == FileFormat::Text ? ".txt" : ".htm"));
        platform.files.queue(path);
        const std::vector<std::string> written = files.run(format, options, frame);
        if (written.size() != 1) return "<not written>";
        return util::windows1252ToUtf8(readAll(path));
    }
    std::string text(lists::ListKind kind, int race = 0) {
        lists::ListOptions o;
        o.kind = kind;
        o.race = race;
        return file(FileFormat::Text, o);
    }

    static std::string readAll(const std::string& path);
    // The lines of a file without their CR LF; a line end other than CR LF fails the test.
    static std::vector<std::string> lines(const std::string& bytes);

    std::vector<std::string> keys;
    lists::FrameData frame;
    ClubNameLookup clubName;
    int count = 0;
};

} // namespace kw::exchange::test
