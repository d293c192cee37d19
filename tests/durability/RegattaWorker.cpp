// A program that works on a regatta file group until the durability tests kill it. It runs in a
// process of its own, as the desktop program would, with the tables written as the program writes
// them:
//
//   regatta_worker create GROUP.r47 BOATS   a group with one place class of BOATS boats (sail
//                                          numbers 1001 ...), one race protocol and one result row
//   regatta_worker record GROUP.r47 COUNT   opens the group and records boats 1001 ... in finishing
//                                          order in race 1 on the results page; after each one
//                                          "recorded N"; then "done" and waits to be killed
//   regatta_worker save GROUP.r47           opens the group, then over and over writes the next
//                                          generation number (after the one stored) into every table
//                                          and saves: "saving N" before, "saved N" after each save
//   regatta_worker race GROUP.r47 GO STOP   "ready", then waits until the file GO exists and opens the
//                                          group at once: "opened" (then waits until the file STOP
//                                          exists and closes it) or "refused: " and the first line of
//                                          the message that refused it
//
// Every line is flushed at once, so that what the test reads has happened.

#include "cli/CliSession.h"
#include "entry/TSheetErgebnisse.h"
#include "store/DataModule.h"
#include "store/EntryCount.h"
#include "store/Keys.h"

#include <chrono>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>

using namespace kw;

namespace {

struct Links : store::EntryWindowLinks {
    entry::TSheetErgebnisse* page = nullptr;
    bool runPendingResultFieldChecks(store::View&) override { return page->runPendingResultFieldChecks(); }
};

void type(page::Edit& edit, const std::string& text) {
    edit.viewFocusChanged(true);
    edit.viewTextEdited(text);
    edit.viewFocusChanged(false);
}

void say(const std::string& line) {
    std::cout << line << std::endl;
}

int create(cli::CliSession& s, const std::string& group, int boats) {
    s.files.setRegattaFolder(std::filesystem::path(group).parent_path().string());
    if (!s.files.newRegatta()) return 1;
    {
        store::BulkUpdate bulk(s.dm);
        store::View& k = s.dm.view(store::ViewId::Klassen);
        k.insert();
        k.setInt("KlNr", 1);
        k.setText("KlName", "Opti");
        k.setText("Kl_Art", "P");
        k.setText("Erg_Art", "R");
        k.post();
        store::View& seg = s.dm.view(store::ViewId::Segler);
        for (int i = 1; i <= boats; ++i) {
            seg.insert();
            seg.setText("SSNr", store::ssnrKey(std::to_string(1000 + i), "GER", 1, 0));
            seg.setText("SNr", std::to_string(1000 + i));
            seg.setText("Nat", "GER");
            seg.setText("PKl", "1");
            seg.post();
        }
        store::View& wf = s.dm.view(store::ViewId::Wf);
        wf.insert();
        wf.setText("KlWf", "1/1");
        wf.setText("KlNr", "1");
        wf.setText("WfNr", "1");
        wf.post();
        store::View& e = s.dm.view(store::ViewId::Ergeb);
        e.insert();
        e.setText("SSNr", store::ssnrKey("1001", "GER", 1, 0));
        e.setInt("Wfx", 15);
        e.setInt("Wf", 15);
        e.post();
        bulk.commit();
    }
    store::recountEntries(s.dm, &s.params);
    s.files.markChanged();
    s.dialogs.preset(group);
    if (!s.files.saveAs()) return 1;
    return s.files.closeRegatta() ? 0 : 1;
}

[[noreturn]] void waitToBeKilled() {
    for (;;)
        std::this_thread::sleep_for(std::chrono::seconds(1));
}

int record(cli::CliSession& s, const std::string& group, int count) {
    s.dialogs.preset(group);
    if (!s.files.openRegatta()) return 1;
    Links links;
    entry::TSheetErgebnisse page(s.dm, s.params, s.messages, s.rules.state(), s.errors);
    links.page = &page;
    s.rules.setPageLinks(links);
    page.regattaOpened();
    type(page.EdErgKlNr, "1");
    type(page.EdErgWfNr, "1");
    page.BtnZieleinlauf.click();
    for (int i = 1; i <= count; ++i) {
        type(page.EdSuchSNr, std::to_string(1000 + i));
        say("recorded " + std::to_string(i));
    }
    say("done");
    waitToBeKilled();
}

// Writes `generation` into one text field of every record of every table.
void stamp(store::DataModule& dm, int generation) {
    const std::string text = std::to_string(generation);
    const std::pair<store::ViewId, const char*> fields[] = {{store::ViewId::Regatta, "RegBemerk"},
                                                            {store::ViewId::Klassen, "KlHinweis"},
                                                            {store::ViewId::Segler, "Sonstiges"},
                                                            {store::ViewId::Ergeb, "Reserve"},
                                                            {store::ViewId::Wf, "WfBemerkung"}};
    store::BulkUpdate bulk(dm);
    for (const auto& [id, field] : fields) {
        store::View& v = dm.view(id);
        v.setFiltered(false);
        for (v.first(); !v.eof(); v.next()) {
            v.edit();
            v.setText(field, text);
            v.post();
        }
    }
    bulk.commit();
}

int save(cli::CliSession& s, const std::string& group) {
    s.dialogs.preset(group);
    if (!s.files.openRegatta()) return 1;
    // Each run goes on from the generation the stored group holds.
    const std::string stored = s.dm.view(store::ViewId::Regatta).asText("RegBemerk");
    for (int generation = stored.empty() ? 1 : std::stoi(stored) + 1;; ++generation) {
        stamp(s.dm, generation);
        s.files.markChanged();
        say("saving " + std::to_string(generation));
        if (!s.files.save()) return 1;
        say("saved " + std::to_string(generation));
    }
}

void waitForFile(const std::string& path, std::chrono::microseconds step) {
    while (!std::filesystem::exists(path))
        std::this_thread::sleep_for(step);
}

int race(const std::string& group, const std::string& go, const std::string& stop) {
    std::ostringstream messages;
    cli::CliSession s(messages, store::WriteSafety::Fast);
    s.dialogs.preset(group);
    say("ready");
    waitForFile(go, std::chrono::microseconds(50));
    if (!s.files.openRegatta()) {
        std::string text = messages.str();
        say("refused: " + text.substr(0, text.find('\n')));
        return 1;
    }
    say("opened");
    waitForFile(stop, std::chrono::milliseconds(1));
    return s.files.closeRegatta() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: regatta_worker create|record|save|race GROUP.r47 [N | GO STOP]\n";
        return 2;
    }
    const std::string verb = argv[1], group = std::filesystem::absolute(argv[2]).string();
    const int n = argc > 3 && verb != "race" ? std::stoi(argv[3]) : 0;
    // Typed work is synced at every post, as on the desktop.
    cli::CliSession session(std::cerr, store::WriteSafety::Durable);
    if (verb == "create") return create(session, group, n);
    if (verb == "record") return record(session, group, n);
    if (verb == "save") return save(session, group);
    if (verb == "race" && argc > 4) return race(group, argv[3], argv[4]);
    return 2;
}
