#pragma once

#include "exchange/ResultFileInput.h"
#include "lists/FrameData.h"
#include "lists/ListOptions.h"

#include <string>
#include <vector>

namespace kw::platform {
struct Platform;
}
namespace kw::scoring {
class ScoringEngine;
}
namespace kw::store {
class DataModule;
}

namespace kw::exchange {

// The two file buttons of the print page.
enum class FileFormat { Text, Html };

// Writes the text files ("&Text-Datei": result text file, entry-list and certificate data files) or
// the HTML pages ("&HTML-Datei") of the chosen list for every selected class, one file per class in
// ascending class number: the print-mode scoring run of the class first (for results, the
// prize-giving and press lists and the certificate data), then the save dialog with the proposed
// name, the overwrite question, and the file written as a whole or not at all.
class ResultFileExport {
public:
    static constexpr const char* kNoRace = "Bitte eine Wettfahrt-Nr. eingegeben!";
    static constexpr const char* kExists = "Eine Datei mit diesem Namen existiert bereits!  Überschreiben?";
    static constexpr const char* kTextOpenError = "Fehler beim Öffnen der Text-Datei! ";
    static constexpr const char* kHtmlOpenError = "Fehler beim Öffnen der HTML-Datei! ";

    ResultFileExport(store::DataModule& dm, scoring::ScoringEngine& engine, platform::Platform& platform,
                     ClubNameLookup clubName = {})
        : dm_(dm), engine_(engine), platform_(platform), clubName_(std::move(clubName)) {}

    // Whether the button writes the list kind (text: 12, 248 and the result lists; HTML: 12, the result
    // lists, 249 and 250).
    static bool writes(FileFormat format, lists::ListKind kind);
    // The name the save dialog proposes: prefix ("Erg_", "Mel_", "Urk_") + class name + extension,
    // each of " * / : < > ? \ | replaced by a blank.
    static std::string proposedName(FileFormat format, lists::ListKind kind, const std::string& className);

    // Writes the files; the paths written, in class order.
    std::vector<std::string> run(FileFormat format, const lists::ListOptions& options,
                                 const lists::FrameData& frame);

    // The folder the save dialog opens in; the folder of the last file chosen.
    std::string folder;

    // The bytes of one class's file, after its scoring run (the part tests and benchmarks call).
    std::string fileBytes(FileFormat format, const lists::ListOptions& options, const lists::FrameData& frame,
                          int classNo);

private:
    bool prepareClass(const lists::ListOptions& options, int classNo, lists::ResultChoices& choices);
    bool writeClass(FileFormat format, const lists::ListOptions& options, const lists::FrameData& frame,
                    int classNo, std::string& written);

    store::DataModule& dm_;
    scoring::ScoringEngine& engine_;
    platform::Platform& platform_;
    ClubNameLookup clubName_;
};

} // namespace kw::exchange
