#pragma once

// The receipt ("Bestätigung  /  Quittung") of an entry: one page confirming that the crew took part
// in the regatta and paid its entry fee, printed from the entry page for the marked entries.

#include "lists/Document.h"
#include "lists/FontMetrics.h"
#include "lists/FrameData.h"

#include <optional>
#include <string>
#include <vector>

#include <functional>

namespace kw::entry {
class TSheetSegler;
}
namespace kw::platform {
class MessageBox;
}
namespace kw::util {
class ErrorContext;
}
namespace kw::store {
class DataModule;
}

namespace kw::lists {

// One person line of a receipt: first name, one blank, surname; and the club.
struct ReceiptPerson {
    std::string name, club;
};

// What one receipt prints of its entry.
struct ReceiptData {
    std::string nat, sailNo, yacht;
    std::string className;
    std::vector<ReceiptPerson> crew; // helmsman first, then the crew the class carries
    std::string fee;                 // StGeld with two decimals, "0,00" when empty
    std::string lateFee;             // StGeld2 with two decimals; empty when no late fee was entered
};

inline constexpr const char* kMissingOrganiserTown =
    "Der Ort des Veranstalters fehlt!\rBitte geben Sie unter \"Optionen - Veranstalter\" den Ort des "
    "veranstaltenden Clubs ein.";

// The town of the organiser's postcode-and-town field: every character before its first letter and
// after its last letter removed. Letters are A to Z, a to z and the accented letters and umlauts of
// the tables' character set, so "24105 Kiel" gives "Kiel" and "Übersee 2" gives "Übersee".
std::string receiptTown(const std::string& postcodeAndTown);

// The receipt of the entry with this key (SSNr), found whatever class the entry pages show; its
// primary class gives the class name and how many people the boat carries. Empty when no entry has
// the key.
std::optional<ReceiptData> collectReceipt(store::DataModule& dm, const std::string& entryKey);

// One page per receipt. `today` is the date of the place-and-date line.
Document layOutReceipts(const std::vector<ReceiptData>& receipts, const FrameData& frame,
                        const std::string& today, const FontMetrics& metrics);

// The receipts of the entries, in the order of the keys: when the organiser's town has no letter
// the warning is shown once and the place-and-date line begins with ", den ".
Document produceReceipts(store::DataModule& dm, const std::vector<std::string>& entryKeys,
                         const FrameData& frame, platform::MessageBox& messages, const FontMetrics& metrics);

// The entry page's "&Quittung drucken": the receipts of the rows marked in the entry grid, in the
// order they were marked (in single selection the current entry), straight to the printer; then the
// marks are cleared. A failure shows the error-number box with 422.
class ReceiptCommand {
public:
    static constexpr int kPrintError = 422;

    ReceiptCommand(store::DataModule& dm, platform::MessageBox& messages, util::ErrorContext& errors)
        : dm_(dm), messages_(messages), errors_(errors) {}

    std::function<FrameData()> FrameSource;
    std::function<const FontMetrics&()> Metrics;
    std::function<void(const Document&)> PrintDocument;

    // The entry keys the command prints from the page as it stands.
    static std::vector<std::string> markedEntryKeys(entry::TSheetSegler& page);
    void run(entry::TSheetSegler& page);

private:
    store::DataModule& dm_;
    platform::MessageBox& messages_;
    util::ErrorContext& errors_;
};

} // namespace kw::lists
