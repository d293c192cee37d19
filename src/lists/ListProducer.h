#pragma once

#include "lists/Document.h"
#include "lists/FontMetrics.h"
#include "lists/FrameData.h"
#include "lists/ListOptions.h"

#include <string>
#include <vector>

namespace kw::masterdata {
class ClubDirectory;
}
namespace kw::platform {
class MessageBox;
}
namespace kw::scoring {
class ScoringEngine;
}
namespace kw::store {
class DataModule;
}

namespace kw::lists {

// Produces the chosen list for the selected classes, one after the other in class-number order,
// into one document: for a result list each class gets its print-mode scoring run first (the list
// prints what the run computed), then the capacity check of the layout.
class ListProducer {
public:
    static constexpr const char* kCapacityQuestion =
        "Der gewählte Listentyp ist für die Anzahl der gewerteten Wettfahrten zu klein!\r"
        "Einige Wettfahrtergebnisse werden auf der Liste fehlen.\r\r"
        "Möchten Sie die Liste trotzdem drucken?";
    static constexpr const char* kNotTeamScoring =
        "Diese Klasse ist nicht als \"Teamwertung\" gekennzeichnet!\rBitte setzen Sie dieses Kennzeichen in "
        "der "
        "Funktion \"Klassen\".";

    ListProducer(store::DataModule& dm, scoring::ScoringEngine& engine, platform::MessageBox& messages,
                 const FontMetrics& metrics)
        : dm_(dm), engine_(engine), messages_(messages), metrics_(metrics) {}

    // The document of all selected classes; without pages when no class could be printed.
    Document produce(const ListOptions& options, const FrameData& frame);
    // The club file the lists look club names up in; none unless set.
    void setClubs(const masterdata::ClubDirectory& clubs) { clubs_ = &clubs; }
    // The classes of the last produce() that made it onto the document.
    const std::vector<int>& printedClasses() const { return printed_; }

    // A class whose races were never marked for scoring has nothing to print.
    static std::string noRaceScoredMessage(int classNo);
    // The result status and end-of-list choices stored with a class ("Erg_Status", "DrProtokoll").
    static void presetFromClass(store::DataModule& dm, int classNo, int& status, bool& wind, bool& times,
                                bool& remark);

private:
    bool resultClass(const ListOptions& options, const FrameData& frame, int classNo,
                     class PictureNotices& notices, Document& out);
    bool teamClass(const ListOptions& options, const FrameData& frame, int classNo, PictureNotices& notices,
                   Document& out);
    bool capacityAllows(ListKind kind, int classNo);
    std::vector<std::string> receiptKeys(const std::vector<int>& classes) const;
    bool officeList(const ListOptions& options, const FrameData& frame, PictureNotices& notices,
                    Document& out);

    store::DataModule& dm_;
    scoring::ScoringEngine& engine_;
    platform::MessageBox& messages_;
    const FontMetrics& metrics_;
    std::vector<int> printed_;
    const masterdata::ClubDirectory* clubs_ = nullptr;
};

} // namespace kw::lists
