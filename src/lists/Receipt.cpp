/*
 * Prints entry receipts, one page each. collectReceipt reads an entry's record, its primary class
 * and its crew record into a ReceiptData. layOutReceipts gives the report engine one page-sized
 * band that reads whichever receipt moveTo last pointed at. produceReceipts collects the receipts
 * in key order, warns when the organiser's town has no letter and takes the date from the frame's
 * timestamp. ReceiptCommand gathers the marked entry keys from the entry page, prints under an
 * error step and then clears the marks.
 */
#include "lists/Receipt.h"

#include "entry/TSheetSegler.h"

#include "lists/RecordText.h"
#include "lists/ReportEngine.h"
#include "platform/MessageBox.h"
#include "store/DataModule.h"
#include "store/EntryClasses.h"
#include "util/DecimalText.h"
#include "util/ErrorContext.h"
#include "util/ErrorNumberBox.h"
#include "util/Padding.h"
#include "util/Utf8.h"

#include <memory>

namespace kw::lists {

namespace {

constexpr FontSpec kTitle{FontFamily::Serif, 18, true};
constexpr FontSpec kBody{FontFamily::Sans, 12};
constexpr FontSpec kSmall{FontFamily::Sans, 9};
constexpr std::size_t kOrganiserNameWidth = 40;

// Letters are ASCII A to Z and a to z, the range 0xC0 to 0xFF without 0xD7 and 0xF7, and the seven
// code points listed last.
bool isLetter(char32_t c) {
    if ((c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z')) return true;
    if (c >= 0xC0 && c <= 0xFF) return c != 0xD7 && c != 0xF7;
    return c == 0x160 || c == 0x161 || c == 0x152 || c == 0x153 || c == 0x17D || c == 0x17E || c == 0x178;
}

// Only an empty stored text gives "0,00"; any other text prints the stored number with two
// decimals.
std::string feeText(const std::string& stored, double value) {
    return stored.empty() ? "0,00" : util::decimalText(value, 2);
}

// "first name surname" of a person, empty when both are empty.
std::string personName(const RecordText& r, const std::string& prefix) {
    // If just one part is present the joining blank stays, as a leading or trailing blank.
    const std::string name = r.text(prefix + "VName") + " " + r.text(prefix + "Name");
    return name == " " ? std::string() : name;
}

} // namespace

// While walking the UTF-8 characters, the byte offset of the first letter and the end of the last
// letter are kept, so everything between survives: "24105 Kiel-Holtenau 3" gives "Kiel-Holtenau",
// and text without a letter gives empty.
std::string receiptTown(const std::string& text) {
    std::size_t first = std::string::npos, end = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const util::Utf8Char c = util::decodeUtf8At(text, pos);
        if (c.valid && isLetter(c.codePoint)) {
            if (first == std::string::npos) first = pos;
            end = pos + c.length;
        }
        pos += c.length;
    }
    return first == std::string::npos ? std::string() : text.substr(first, end - first);
}

std::optional<ReceiptData> collectReceipt(store::DataModule& dm, const std::string& entryKey) {
    const RecordText s = RecordText::byKey(dm.table(store::TableId::Segler), {store::Value(entryKey)});
    // An unknown key gives no receipt, and produceReceipts skips it.
    if (!s.found()) return std::nullopt;
    const int classNo = store::EntryClasses::classNumberOfField(s.text("PKl"));
    // Without a primary class number the class record stays empty, and the class name and crew
    // size are read from it as it is.
    const RecordText k = classNo > 0
                             ? RecordText::byKey(dm.table(store::TableId::Klassen), {store::Value(classNo)})
                             : RecordText();
    const int crewSize = crewSizeOf(k);
    ReceiptData r;
    r.nat = s.text("Nat");
    r.sailNo = s.text("SNr");
    r.yacht = s.text("YachtName");
    r.className = k.text("KlName");
    r.crew.push_back({personName(s, "Stm"), s.text("StmClub")});
    const RecordText crew = RecordText::byKey(dm.table(store::TableId::Crew), {store::Value(entryKey)});
    const std::pair<const RecordText*, const char*> persons[] = {
        {&s, "Vsch"}, {&s, "Vsch2"}, {&crew, "Crew4"}, {&crew, "Crew5"}, {&crew, "Crew6"}};
    // Only persons the class carries are read: crew size 3 gives i 0 and 1 (Vsch and Vsch2), crew
    // size 6 all five. Empty names are skipped, so the list can be shorter than the crew.
    for (int i = 0; i < 5 && i + 2 <= crewSize; ++i) {
        const auto& [record, prefix] = persons[i];
        const std::string name = personName(*record, prefix);
        if (!name.empty()) r.crew.push_back({name, record->text(std::string(prefix) + "Club")});
    }
    r.fee = feeText(s.text("StGeld"), s.number("StGeld"));
    // A late fee of 0 is no late fee: the exchange file stores 0 for every entry without one.
    if (!s.text("StGeld2").empty() && s.number("StGeld2") != 0)
        r.lateFee = util::decimalText(s.number("StGeld2"), 2);
    return r;
}

Document layOutReceipts(const std::vector<ReceiptData>& receipts, const FrameData& frame,
                        const std::string& today, const FontMetrics& metrics) {
    Report report;
    report.title = "Bestätigung  /  Quittung";
    report.setup = PageSetup::portrait(10, 10, 10, 10);
    const ReceiptData* current = nullptr;
    report.rowCount = int(receipts.size());
    // The engine calls moveTo before the row's band prints, so the band reads the current receipt
    // through this pointer.
    report.moveTo = [&](int row) { current = &receipts[std::size_t(row)]; };
    const std::string town = receiptTown(frame.club.Ort);
    const std::string organiser =
        util::cutToCharacters(frame.club.Name, kOrganiserNameWidth) + " / " + frame.club.Abkuerzung;
    Band page;
    // The band fills the page between the 10 mm top and bottom margins, so no second receipt fits
    // and each one gets its own page.
    page.height = PageSetup::portrait(10, 10, 10, 10).pageHeight() - 20;
    page.print = [&, town, organiser](BandCanvas& c, const BandContext&) {
        const ReceiptData& r = *current;
        constexpr double kCaption = 0, kValue = 62, kClub = 130, kStep = 9;
        c.text(0, 12, c.width(), "Bestätigung  /  Quittung", kTitle, Align::Center, "title");
        double y = 40;
        // Crew lines start 40 mm down, 7 mm apart; only the first carries the caption.
        for (std::size_t i = 0; i < r.crew.size(); ++i) {
            if (i == 0) c.text(kCaption, y, kValue - 2, "Die Mannschaft", kBody, Align::Left, "caption");
            c.text(kValue, y, kClub - kValue - 2, r.crew[i].name, kBody, Align::Left, "person");
            c.text(kClub, y, c.width() - kClub, r.crew[i].club, kBody, Align::Left, "club");
            y += 7;
        }
        y += 8;
        const auto row = [&](const std::string& caption, const std::string& value,
                             const std::string& column) {
            c.text(kCaption, y, kValue - 2, caption, kBody, Align::Left, "caption");
            if (!value.empty()) c.text(kValue, y, c.width() - kValue, value, kBody, Align::Left, column);
            y += kStep;
        };
        // With both flags set only the yacht name prints. Otherwise the sail number prints, with
        // the nationality when Land is set. When only YachtNa_SNr is set, the yacht name sits at
        // 110 mm on the same line.
        if (frame.YachtNa_SNr && frame.YNameListe) {
            row("mit der Yacht", r.yacht, "yacht");
        } else {
            const std::string sail = frame.Land ? r.nat + "  " + r.sailNo : r.sailNo;
            if (frame.YachtNa_SNr) {
                c.text(110, y, 30, "Yachtname:", kBody, Align::Left, "caption");
                c.text(140, y, c.width() - 140, r.yacht, kBody, Align::Left, "yacht");
            }
            row("mit der Segel-Nr.", sail, "sailno");
        }
        row("hat am", frame.RegDatum, "date");
        row("an der Regatta", frame.RegName, "event");
        row("in der Wertungsklasse", r.className, "class");
        row("teilgenommen.", "", "");
        y += 4;
        const auto fee = [&](const std::string& caption, const std::string& amount, const std::string& unit,
                             const std::string& column) {
            c.text(kCaption, y, kValue - 2, caption, kBody, Align::Left, "caption");
            c.text(kValue, y, 30, amount, kBody, Align::Right, column);
            c.text(kValue + 34, y, 40, unit, kBody, Align::Left, "caption");
            y += kStep;
        };
        fee("An Meldegeld wurden", r.fee, "Euro  bezahlt.", "fee");
        if (!r.lateFee.empty()) fee("An Nachmeldegeld wurden", r.lateFee, "Euro bezahlt", "latefee");
        y += 4;
        row("Veranstalter :", organiser, "organiser");
        y += 16;
        // With a town without letters the line starts with ", den ".
        c.text(kCaption, y, 100, town + ", den " + today, kBody, Align::Left, "place");
        c.text(110, y, c.width() - 110, ". . . . . . . . . . . . . . . . . . . . . . . .. . .", kBody,
               Align::Left, "dots");
        c.text(110, y + 6, c.width() - 110, "Unterschrift  /  Stempel", kSmall, Align::Center, "signature");
    };
    report.rowBands = {page};
    return layOut(report, metrics);
}

Document produceReceipts(store::DataModule& dm, const std::vector<std::string>& entryKeys,
                         const FrameData& frame, platform::MessageBox& messages, const FontMetrics& metrics) {
    std::vector<ReceiptData> receipts;
    for (const std::string& key : entryKeys)
        if (std::optional<ReceiptData> r = collectReceipt(dm, key)) receipts.push_back(std::move(*r));
    // Without a receipt the document has no pages, and run then prints nothing.
    if (receipts.empty()) return {};
    // Checked once per call, so the warning appears once however many receipts print.
    if (receiptTown(frame.club.Ort).empty()) messages.warning(kMissingOrganiserTown);
    // The date of the timestamp: the list's "today".
    const std::string today = frame.timestamp.substr(0, frame.timestamp.find("  "));
    return layOutReceipts(receipts, frame, today, metrics);
}

std::vector<std::string> ReceiptCommand::markedEntryKeys(entry::TSheetSegler& page) {
    store::View& segler = page.segler();
    std::vector<std::string> keys;
    if (!segler.isOpen() || segler.isEmpty()) return keys;
    const int field = segler.field("SSNr");
    const auto keyOfRow = [&](int row) {
        if (row >= 0 && row < segler.recordCount())
            keys.push_back(store::valueText(segler.recordAt(row)[std::size_t(field)]));
    };
    // In multiple selection the grid's marked rows are mapped to view rows in the grid's order;
    // rows outside the view's range are dropped.
    if (page.mode() == entry::TSheetSegler::Mode::Multiple) {
        for (int shown : page.tvSegler.selectedRows())
            keyOfRow(page.tvSegler.viewRowOf(shown));
    } else {
        keyOfRow(segler.rowNumber());
    }
    return keys;
}

void ReceiptCommand::run(entry::TSheetSegler& page) {
    store::View& segler = page.segler();
    if (!segler.isOpen() || segler.isEmpty() || !FrameSource || !Metrics) return;
    // An open edit is posted before the keys are read; if posting fails, nothing prints.
    if (segler.isEditing() && !segler.post()) return;
    const std::vector<std::string> keys = markedEntryKeys(page);
    util::runGuarded(errors_, messages_, [&] {
        util::ErrorContext::Step step(errors_, kPrintError);
        const Document document = produceReceipts(dm_, keys, FrameSource(), messages_, Metrics());
        // The printer callback is called only for a document with pages and only when it is set.
        if (!document.pages.empty() && PrintDocument) PrintDocument(document);
    });
    // The marks are cleared and the selection-change handler is called so the page shows the
    // cleared state.
    page.tvSegler.setSelectedRows({});
    page.tvSeglerSelectionChange();
}

} // namespace kw::lists
