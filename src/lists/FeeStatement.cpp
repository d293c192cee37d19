/*
 * Builds two office lists straight from the entries: the entry-fee statement, with one line per
 * class, an optional late-fee line and a grand total, and the list of the sailing clubs named by
 * the sailors. For each list a collect function reads the Klassen and Segler tables into plain
 * rows and a layout function turns those rows into a Report of bands, which layOut paginates. In
 * the layout functions, `moveTo` points a local row pointer at the current row, and every band
 * lambda reads through that pointer. The column grid is held in a shared pointer, so the header
 * and row bands use the same placed columns.
 */
#include "lists/FeeStatement.h"

#include "lists/ColumnTable.h"
#include "lists/RecordText.h"
#include "lists/ReportEngine.h"
#include "masterdata/ClubDirectory.h"
#include "store/ClassCodes.h"
#include "store/DataModule.h"
#include "store/EntryClasses.h"
#include "store/TableRows.h"
#include "util/DecimalText.h"
#include "util/Padding.h"
#include "util/TextCase.h"

#include <map>
#include <memory>

namespace kw::lists {

namespace {

constexpr FontSpec kBody{FontFamily::Sans, 11};
constexpr FontSpec kBodyBold{FontFamily::Sans, 11, true};
constexpr FontSpec kHead{FontFamily::Sans, 9, true};

// An amount with two decimals; "0,00" printed empty where the statement asks so.
std::string amount(double value, bool emptyWhenZero) {
    // The formatted text is compared, not the number, so any value that formats as "0,00" prints
    // empty.
    const std::string text = util::decimalText(value, 2);
    return emptyWhenZero && text == "0,00" ? std::string() : text;
}

void addCounts(FeeRow& to, const FeeRow& from) {
    to.boats += from.boats;
    to.notPaid += from.notPaid;
    to.exempt += from.exempt;
    // Late fees count as cash in the total, while a class row keeps them apart on its own late-fee
    // line.
    to.cash += from.cash + from.lateFees;
    to.cheque += from.cheque;
    to.transfer += from.transfer;
}

table::Columns feeColumns(double bodyWidth) {
    table::Columns cols;
    cols.add("nr", 9, Align::Right);
    cols.head("nr", 1, " Nr");
    cols.add("gap", 3);
    // Width 0 makes the name column take whatever body width the fixed columns leave, but never
    // less than 12 mm.
    cols.add("name", 0);
    cols.head("name", 1, "Name");
    for (const auto& [tag, first, second] :
         std::initializer_list<std::tuple<const char*, const char*, const char*>>{
             {"boats", "Anzahl", "Boote"}, {"notpaid", "Nicht", "Bezahlt"}, {"exempt", "M-geld", "frei"}}) {
        cols.add(tag, 16, Align::Right);
        cols.head(tag, 0, first);
        cols.head(tag, 1, second);
    }
    cols.add("cash", 21, Align::Right);
    cols.head("cash", 1, "Bar");
    cols.add("cheque", 21, Align::Right);
    cols.head("cheque", 1, "Scheck");
    cols.add("transfer", 21, Align::Right);
    cols.head("transfer", 1, "Überw.");
    cols.add("sum", 24, Align::Right);
    cols.head("sum", 1, "Summe");
    cols.place(bodyWidth);
    return cols;
}

} // namespace

// ---- entry-fee statement ---------------------------------------------------------------------------

FeeStatement countFees(const std::vector<FeeEntry>& entries, const std::vector<std::string>& classNames) {
    std::map<int, FeeRow> rows;
    for (const FeeEntry& e : entries) {
        // Entries without a valid class number are left out of both the class lines and the total.
        if (e.classNo <= 0) continue;
        // The map keeps the classes in ascending class number, which is the print order. Example:
        // entries of class 3 paying 20 cash, exempt with fee 0, and without payment kind with fee
        // 15 give boats 3, cash 35, exempt 1, notPaid 0.
        FeeRow& row = rows[e.classNo];
        row.classNo = e.classNo;
        ++row.boats;
        const store::PaymentKind payment = store::paymentKindOf(e.payment);
        if (payment == store::PaymentKind::Cash)
            row.cash += e.fee;
        else if (payment == store::PaymentKind::Cheque)
            row.cheque += e.fee;
        else if (payment == store::PaymentKind::Transfer)
            row.transfer += e.fee;
        else if (payment == store::PaymentKind::Exempt || payment == store::PaymentKind::None) {
            // An exempt entry that paid all the same paid cash; so did one without payment kind.
            if (e.fee > 0)
                row.cash += e.fee;
            else
                ++(payment == store::PaymentKind::Exempt ? row.exempt : row.notPaid);
        }
        // The flag alone adds the late-fee line, even when no positive amount is given.
        if (e.lateFeeGiven) {
            row.hasLateFees = true;
            if (e.lateFee > 0) row.lateFees += e.lateFee;
        }
    }
    FeeStatement statement;
    for (auto& [classNo, row] : rows) {
        // A class number beyond the name table keeps an empty class name.
        if (classNo < int(classNames.size())) row.className = classNames[std::size_t(classNo)];
        // The total is built from the finished class rows, so it includes each row's late fees in
        // its cash.
        addCounts(statement.total, row);
        statement.classes.push_back(row);
    }
    return statement;
}

FeeStatement collectFeeStatement(store::DataModule& dm) {
    // Index 0 stays empty, so a class number indexes its own name, and class numbers 1 to 15 get
    // names.
    std::vector<std::string> names(16);
    const store::Table& klassen = dm.table(store::TableId::Klassen);
    for (int n = 1; n <= 15; ++n)
        names[std::size_t(n)] = RecordText::byKey(klassen, {store::Value(n)}).text("KlName");
    std::vector<FeeEntry> entries;
    const store::Table& segler = dm.table(store::TableId::Segler);
    for (store::RecordId id : segler.ordered(std::string()).ids()) {
        const RecordText s(segler, segler.record(id));
        // A late fee of 0 is no late fee: the exchange file stores 0 for every entry without one.
        const bool lateFee = !s.text("StGeld2").empty() && s.number("StGeld2") != 0;
        // Each entry is reduced to its class number from "PKl", its payment kind text, its fee and
        // its late fee.
        entries.push_back({store::EntryClasses::classNumberOfField(s.text("PKl")), s.text("ZArt"),
                           s.number("StGeld"), lateFee, s.number("StGeld2")});
    }
    return countFees(entries, names);
}

Document layOutFeeStatement(const FeeStatement& statement, const ListFrame& frame,
                            const FontMetrics& metrics) {
    Report report;
    report.title = "Meldegeld - Abrechnung";
    report.setup = PageSetup::portrait(20, 10, 17, 8);
    // Shared so the header and row lambdas, which outlive this statement, still see the same
    // placed columns.
    auto cols = std::make_shared<table::Columns>(feeColumns(report.setup.bodyWidth()));
    OfficeHeaderSpec header;
    header.title = report.title;
    report.pageHeader = frame.officeHeader(header);
    report.pageFooter = frame.bannerFooter(false);
    report.columnHeader.height = 10;
    report.columnHeader.print = [cols](BandCanvas& c, const BandContext&) {
        cols->printHead(c, kHead, 3.8);
        // The two group heads stand over their columns.
        c.text(0, 0.6, 60, "Wertungs-Klasse", kHead, Align::Left, "head.class");
        // Both columns are always added by feeColumns, so the pointers are not null. The group
        // head spans from the left of cash to the right of transfer.
        const table::Column* cash = cols->find("cash");
        const table::Column* transfer = cols->find("transfer");
        c.text(cash->x, 0.6, transfer->x + transfer->width - cash->x, "Zahlungs-Art", kHead, Align::Center,
               "head.payment");
        c.line(0, c.height() - 0.8, c.width(), c.height() - 0.8);
    };
    // Set by moveTo before each row's bands are printed. The bands capture it by reference, which
    // holds only because layOut runs before this function returns.
    const FeeRow* row = nullptr;
    report.rowCount = int(statement.classes.size());
    report.moveTo = [&](int r) { row = &statement.classes[std::size_t(r)]; };
    Band classRow;
    classRow.beforePrint = [&](Band& b, const BandContext&) {
        // The class line is shorter when the late-fee band follows, so the pair spans 5.3 + 7.4 =
        // 12.7 mm instead of 7.4 mm.
        b.height = row->hasLateFees ? 5.3 : 7.4;
        return true;
    };
    classRow.print = [&, cols](BandCanvas& c, const BandContext&) {
        const FeeRow& r = *row;
        cols->printLine(c,
                        {{"nr", std::to_string(r.classNo)},
                         {"name", r.className},
                         {"boats", std::to_string(r.boats)},
                         {"notpaid", std::to_string(r.notPaid)},
                         {"exempt", std::to_string(r.exempt)},
                         {"cash", amount(r.cash, true)},
                         {"cheque", amount(r.cheque, true)},
                         {"transfer", amount(r.transfer, true)},
                         {"sum", amount(r.sum(), false)}},
                        kBody, 1);
    };
    Band lateFees;
    lateFees.height = 7.4;
    // Returning false skips the band for classes without late fees.
    lateFees.beforePrint = [&](Band&, const BandContext&) { return row->hasLateFees; };
    lateFees.print = [&, cols](BandCanvas& c, const BandContext&) {
        cols->printLine(c,
                        {{"name", "Nachmeldegeld"},
                         {"cash", amount(row->lateFees, true)},
                         {"sum", amount(row->lateFees, false)}},
                        kBody, 0.4);
    };
    report.rowBands = {classRow, lateFees};
    Band total;
    total.height = 10;
    total.print = [&statement, cols](BandCanvas& c, const BandContext&) {
        const FeeRow& t = statement.total;
        // Unlike the class lines, the total prints zero amounts as "0,00".
        c.line(0, 1, c.width(), 1, 0.3);
        cols->printLine(c,
                        {{"name", "Gesamtsumme"},
                         {"boats", std::to_string(t.boats)},
                         {"notpaid", std::to_string(t.notPaid)},
                         {"exempt", std::to_string(t.exempt)},
                         {"cash", amount(t.cash, false)},
                         {"cheque", amount(t.cheque, false)},
                         {"transfer", amount(t.transfer, false)},
                         {"sum", amount(t.sum(), false)}},
                        kBodyBold, 3);
    };
    report.summary = {total};
    return layOut(report, metrics);
}

// ---- club list -------------------------------------------------------------------------------------

std::vector<ClubRow> collectClubList(store::DataModule& dm, const masterdata::ClubDirectory& clubs) {
    // Crew sizes are looked up once per class and cached, since many entries share a class.
    std::map<int, int> crewSizes;
    std::map<std::string, ClubRow> pairs; // by the upper-case key
    const store::Table& klassen = dm.table(store::TableId::Klassen);
    const store::Table& segler = dm.table(store::TableId::Segler);
    for (store::RecordId id : segler.ordered(std::string()).ids()) {
        const RecordText s(segler, segler.record(id));
        const int classNo = store::EntryClasses::classNumberOfField(s.text("PKl"));
        if (classNo <= 0) continue;
        if (!crewSizes.count(classNo)) {
            crewSizes[classNo] = crewSizeOf(RecordText::byKey(klassen, {store::Value(classNo)}));
        }
        // At most three persons are read per entry, matching the three field prefixes below.
        const int persons = std::min(crewSizes[classNo], 3);
        const char* const prefixes[] = {"Stm", "Vsch", "Vsch2"};
        for (int i = 0; i < persons; ++i) {
            const std::string club = s.text(std::string(prefixes[i]) + "Club");
            if (club.empty()) continue;
            const std::string dsv = s.text(std::string(prefixes[i]) + "DSV");
            // Upper-casing merges spellings of the same club and DSV number that differ only in
            // case. The padding with '#' sets the club part apart from the DSV part in the key,
            // which also fixes the sort order of the map.
            const std::string key =
                util::upperCase(util::padRight(club, 8, '#') + util::padRight(dsv, 5, '#'));
            // The first spelling of a pair found is the one printed. Later duplicates are ignored.
            pairs.try_emplace(key, ClubRow{club, dsv, {}});
        }
    }
    std::vector<ClubRow> rows;
    for (auto& [key, row] : pairs) {
        row.name = clubs.clubName(row.club, row.dsv);
        // An unresolved pair reads as a number mismatch when the club itself is known in the
        // directory, otherwise as an unknown club.
        if (row.name.empty()) row.name = clubs.hasClub(row.club) ? kClubNumberMismatch : kUnknownClub;
        rows.push_back(std::move(row));
    }
    return rows;
}

Document layOutClubList(const std::vector<ClubRow>& rows, const ListFrame& frame,
                        const FontMetrics& metrics) {
    Report report;
    report.title = "Segelclubs der Regatta-Segler";
    report.setup = frame.withMargins(PageSetup::portrait(8, 6, 20, 8));
    auto cols = std::make_shared<table::Columns>();
    cols->add("club", 28);
    cols->head("club", 0, "Segelclub");
    cols->add("dsv", 20);
    cols->head("dsv", 0, "DSV-Nr");
    cols->add("name", 0);
    cols->head("name", 0, "Name des Segelclubs");
    cols->place(report.setup.bodyWidth());
    OfficeHeaderSpec header;
    header.title = report.title;
    report.pageHeader = frame.officeHeader(header);
    report.pageFooter = frame.bannerFooter(false);
    report.columnHeader.height = 6;
    report.columnHeader.print = [cols](BandCanvas& c, const BandContext&) {
        cols->printHead(c, kHead, 3.8);
        c.line(0, c.height() - 0.8, c.width(), c.height() - 0.8);
    };
    // Set by moveTo for each row and read by the detail band; valid only while layOut runs within
    // this function.
    const ClubRow* row = nullptr;
    report.rowCount = int(rows.size());
    report.moveTo = [&](int r) { row = &rows[std::size_t(r)]; };
    Band detail;
    detail.height = 5.8;
    detail.print = [&, cols](BandCanvas& c, const BandContext&) {
        cols->printLine(c, {{"club", row->club}, {"dsv", row->dsv}, {"name", row->name}}, kBody);
    };
    report.rowBands = {detail};
    return layOut(report, metrics);
}

} // namespace kw::lists
