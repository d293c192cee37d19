#pragma once

#include "lists/FrameData.h"
#include "live/LiveRoute.h"
#include "live/Transport.h"

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kw::live {

class RegattaSource;
class SnapshotSession;

// The results site: answers requests with the pages of the regatta that `source` gives. The regatta
// is copied whenever the source says it changed (looked at no more than once a second), and the
// pages of one copy are made once and kept. Each page carries an entity tag computed from its text:
// a browser that sends the tag it has gets 304 and nothing else while the page did not change.
class LiveSite : public RequestAnswers {
public:
    explicit LiveSite(RegattaSource& source, std::string workFolder = {});
    ~LiveSite() override;
    LiveSite(const LiveSite&) = delete;
    LiveSite& operator=(const LiveSite&) = delete;

    // The organiser and other settings the pages show beyond the regatta's own table.
    std::function<void(lists::FrameData&)> frameSettings;
    // How long a copy is used before the source is asked again.
    std::chrono::milliseconds followInterval{1000};

    Response answer(const Request& request) override;
    // Asks the source now (the next request would, once the interval is over).
    void follow();
    // The message of the last copy that could not be opened; empty when the last one could.
    const std::string& problem() const { return problem_; }
    // How many copies were taken so far.
    int copies() const { return copies_; }

private:
    struct Page {
        int status = 200;
        std::string body, tag;
    };
    Page page(const Route& route);
    Page makePage(const Route& route);
    void refresh();
    void drop();
    std::string lastScoredText(int classNo, const std::string& resultBody);

    RegattaSource& source_;
    std::string folder_;
    std::unique_ptr<SnapshotSession> session_;
    std::chrono::system_clock::time_point stateTime_{};
    std::chrono::steady_clock::time_point lastLook_{};
    bool looked_ = false;
    int copies_ = 0;
    std::string problem_;
    std::map<std::string, Page> pages_;
    // Per class: the tag of its result list when the server last saw it change, and when.
    std::map<int, std::pair<std::string, std::chrono::system_clock::time_point>> seen_;
};

// The entity tag of a page text: a quoted hash of it.
std::string entityTag(const std::string& text);
// Whether an If-None-Match value names the tag ("*", a list, weak tags "W/...").
bool tagMatches(const std::string& ifNoneMatch, const std::string& tag);

} // namespace kw::live
