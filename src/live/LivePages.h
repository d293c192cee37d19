#pragma once

#include "lists/FrameData.h"
#include "live/LiveTexts.h"

#include <optional>
#include <string>
#include <vector>

namespace kw::live {

class SnapshotSession;

// Where a page stands in for its own entity tag; the server replaces it by the tag computed over the
// page with this mark in it, so the page's refresh script knows which version it shows.
inline constexpr const char* kTagMark = "@@KW-ETAG@@";

// A class on the event page.
struct ClassLine {
    int classNo = 0;
    std::string name;
    int racesScored = 0;
    int status = 0;         // Erg_Status: 0 provisional, 1 intermediate, 2 final
    std::string lastScored; // when the server saw its result change, "dd.mm.yy hh:mm"
};

// The pages of the results server, made from a copy of the open regatta. Every page is UTF-8, sized
// for a phone (the rank, sail number and name columns stay while the race columns scroll sideways)
// and asks every 30 seconds whether it changed. Names, clubs and every other text of the regatta are
// written as text (`&`, `<`, `>` and `"` escaped).
class LivePages {
public:
    LivePages(SnapshotSession& session, lists::FrameData frame, bool english);

    // The classes the office has scored (races marked in the class's last run, entries present), in
    // class order; their status and races from the class records.
    std::vector<ClassLine> scoredClasses() const;
    bool isScored(int classNo) const;

    std::string eventPage(const std::vector<ClassLine>& classes) const;
    // The result list of a class after its print-mode run, with the cells of the HTML result page;
    // none when the class is not scored.
    std::optional<std::string> resultPage(const ClassLine& line);
    // One race, after the single-race run of the print page; none when the race is not scored.
    std::optional<std::string> racePage(const ClassLine& line, int race);
    // The entry list of the class as the entry list prints it (sail number, persons, club, boat
    // type: no addresses, telephone numbers, birth dates or e-mail addresses).
    std::optional<std::string> entryPage(const ClassLine& line);

private:
    std::string document(const std::string& title, const std::string& body) const;
    std::string heading(const ClassLine& line, const std::string& what) const;
    std::string links(const ClassLine& line) const;
    std::string query() const;

    SnapshotSession& session_;
    lists::FrameData frame_;
    bool english_;
    const LiveTexts& t_;
};

} // namespace kw::live
