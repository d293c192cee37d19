/*
 * Tests exporting master-data grids to HTML, text and spreadsheet files. It checks how the format
 * is chosen from the file name, the exact HTML and text produced, which rows and columns are
 * written, and the questions, warnings and errors shown on the scripted platform. Most tests fill
 * a sailor master through its view and show it in a grid with one hidden column. The export then
 * takes its target from the queued dialog answer and asks whether to write all rows or only the
 * marked ones.
 */
#include "FilesFixture.h"

#include "masterdata/GridExport.h"
#include "masterdata/MasterMessages.h"
#include "page/DataGrid.h"

namespace kw::masterdata::test {
namespace {

namespace msg = master_messages;

class GridExportTest : public FilesFixture {
protected:
    page::DataGrid grid{"tvStamm"};

    // A sailor master with three sailors and a grid of three columns, one of them hidden.
    void sailorMaster() {
        const std::string path = emptyFile(MasterKind::Stamm, "Stamm.db");
        ASSERT_TRUE(files.openFile(MasterKind::Stamm, path));
        View& s = dm.view(ViewId::Stamm);
        // The cells carry markup characters, quotes, semicolons, dashes and a non-ASCII letter, so
        // escaping and character encoding are both exercised.
        const char* rows[3][3] = {{"Meyer", "<Anna> & \"Co\"", "GER 1"},
                                  {"Schulz", "Ben'; DROP --", "GER 2"},
                                  {"Özdemir", "Cem", "GER 3"}};
        for (const auto& r : rows) {
            ASSERT_TRUE(s.insert());
            s.setText("StmName", r[0]);
            s.setText("StmVName", r[1]);
            s.setText("SNr", r[2]);
            s.setText("IndName", std::string(r[0]) + r[1]);
            ASSERT_TRUE(s.post());
        }
        grid.setColumns(
            {{"StmName", "Name"}, {"StmVName", "Vorname"}, {"SNr", "Segel-Nr.", false}, {"YSTCK", "Yst"}});
        grid.setView(&s);
        grid.showViewOrder();
    }
};

// Upper and lower case give the same format, .xls and .xlsx both give a spreadsheet, and .txt or a
// name with no extension falls back to text.
TEST_F(GridExportTest, FormatFollowsTheSecondLetterOfTheExtension) {
    const struct {
        const char* name;
        GridExport::Format format;
    } cases[] = {{"a.htm", GridExport::Format::Html},         {"a.HTML", GridExport::Format::Html},
                 {"a.xlsx", GridExport::Format::Spreadsheet}, {"a.xls", GridExport::Format::Spreadsheet},
                 {"a.txt", GridExport::Format::Text},         {"a", GridExport::Format::Text}};
    for (const auto& c : cases)
        EXPECT_EQ(GridExport::formatOf(c.name), c.format) << c.name;
}

TEST_F(GridExportTest, HtmlEscapesEveryTextAndTextIsTabSeparated) {
    // Headers, one hidden flag per column, and two rows; the second row has an empty first cell.
    GridContents contents{{"Name", "A<B>"}, {false, false}, {{"x & y", "\"q\""}, {"", "Ä"}}};
    // The title and every header and cell are escaped, an empty cell becomes a non-breaking space
    // so the table cell is not empty, and every line ends in CR LF.
    EXPECT_EQ(GridExport::htmlOf(contents, "T&T"),
              "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset=\"utf-8\">\r\n<title>T&amp;T</title>\r\n"
              "</head>\r\n<body>\r\n<table border=\"1\">\r\n<tr><th>Name</th><th>A&lt;B&gt;</th></tr>\r\n"
              "<tr><td>x &amp; y</td><td>&quot;q&quot;</td></tr>\r\n<tr><td>&nbsp;</td><td>Ä</td></tr>\r\n"
              "</table>\r\n</body>\r\n</html>\r\n");
    // The text form escapes nothing, separates cells with tabs and leaves nothing between the tabs
    // for an empty cell. Ä is written as a single byte, while the HTML keeps it as in the source
    // and declares utf-8.
    EXPECT_EQ(GridExport::textOf(contents), "Name\tA<B>\r\nx & y\t\"q\"\r\n\t\xC4\r\n");
}

TEST_F(GridExportTest, SailorMasterToHtmlWithNoWritesOnlyTheSelectedRows) {
    sailorMaster();
    // Row 2 is marked before row 0; the check below shows that rows come out in marking order, not
    // in view order.
    grid.setSelectedRows({2, 0});
    const std::string target = dir.file("Export.htm");
    ui.files.queue(target);
    // Answering No to the rows question writes only the marked rows.
    ui.messages.expect(MsgKind::Confirmation, msg::exportRowsQuestion(), Answer::No);
    ASSERT_TRUE(files.exportStamm(grid));
    const std::string html = bytesOf(target);
    EXPECT_NE(html.find("<tr><th>Name</th><th>Vorname</th><th>Yst</th></tr>"), std::string::npos) << html;
    EXPECT_NE(html.find("<td>Meyer</td><td>&lt;Anna&gt; &amp; &quot;Co&quot;</td>"), std::string::npos)
        << html;
    EXPECT_NE(html.find("<td>Özdemir</td><td>Cem</td>"), std::string::npos);
    EXPECT_EQ(html.find("Schulz"), std::string::npos);
    EXPECT_EQ(html.find("GER"), std::string::npos) << "hidden column";
    EXPECT_LT(html.find("Özdemir"), html.find("Meyer")) << "rows in the order they were marked";
    // The last dialog request shows the title the export used for its save dialog.
    EXPECT_EQ(ui.files.requests().back().title,
              "Segler-Stammdaten exportieren als Text-, Excel- oder HTML-Datei ... ");
}

TEST_F(GridExportTest, SailorMasterToTextAndSpreadsheetWithAllRows) {
    sailorMaster();
    const std::string text = dir.file("Export.txt");
    ui.files.queue(text);
    // Yes writes every row in view order.
    ui.messages.expect(MsgKind::Confirmation, msg::exportRowsQuestion(), Answer::Yes);
    ASSERT_TRUE(files.exportStamm(grid));
    EXPECT_EQ(
        bytesOf(text),
        "Name\tVorname\tYst\r\nMeyer\t<Anna> & \"Co\"\t\r\nSchulz\tBen'; DROP --\t\r\n\xD6zdemir\tCem\t\r\n");
    // An old binary spreadsheet name gets the extension of the format written; asked before replacing.
    ui.files.queue(dir.file("Export.xls"));
    ui.messages.expect(MsgKind::Confirmation, msg::exportRowsQuestion(), Answer::Yes);
    ASSERT_TRUE(files.exportStamm(grid));
    // Only the first four bytes are compared, since the rest of a spreadsheet file is not fixed
    // text.
    EXPECT_EQ(bytesOf(dir.file("Export.xlsx")).substr(0, 4), std::string("PK\x03\x04"));
    ui.files.queue(dir.file("Export.xlsx"));
    // The existing target triggers a replace warning; No makes the export return false without
    // writing.
    ui.messages.expect(MsgKind::Warning, msg::stammFileExists(), Answer::No);
    EXPECT_FALSE(files.exportStamm(grid));
    // Cancel at the rows question writes nothing.
    ui.files.queue(dir.file("Nichts.htm"));
    ui.messages.expect(MsgKind::Confirmation, msg::exportRowsQuestion(), Answer::Cancel);
    EXPECT_FALSE(files.exportStamm(grid));
    // The listing shows that neither an .xls file nor the cancelled HTML file was created.
    EXPECT_EQ(filesIn(), (std::vector<std::string>{"Export.txt", "Export.xlsx", "Stamm.db"}));
}

TEST_F(GridExportTest, ExportIntoAFolderThatCannotBeWrittenLeavesNoFile) {
    sailorMaster();
    // The subfolder does not exist, so every format fails at writing time, after the rows
    // question.
    for (const char* name : {"fehlt/Export.xlsx", "fehlt/Export.htm", "fehlt/Export.txt"}) {
        const std::string target = dir.file(name);
        ui.files.queue(target);
        ui.messages.expect(MsgKind::Confirmation, msg::exportRowsQuestion(), Answer::Yes);
        ui.messages.expect(MsgKind::Error,
                           "Die Datei\r\"" + target + "\"\rkonnte  n i c h t  geschrieben werden!*");
        EXPECT_FALSE(files.exportStamm(grid)) << name;
    }
    // Only the master file remains, so a failed write leaves no partial export behind.
    EXPECT_EQ(filesIn(), std::vector<std::string>{"Stamm.db"});
}

// No file answer is queued: the spreadsheet export of a club file writes next to the open file,
// using its name with the spreadsheet extension.
TEST_F(GridExportTest, ClubFileToSpreadsheetBesideTheFile) {
    const std::string clubs = clubFile("Clubs.db", {{"SVX", "12345"}});
    ASSERT_TRUE(files.openFile(MasterKind::Clubs, clubs));
    page::DataGrid clubGrid("tvClubs");
    clubGrid.setColumns({{"Club", "Club"}, {"DSVNr", "DSV-Nr."}});
    clubGrid.setView(&dm.view(ViewId::Clubs));
    clubGrid.showViewOrder();
    const std::string target = dir.file("Clubs.xlsx");
    ui.messages.expect(MsgKind::Information, "Die Clubdaten wurden erfolgreich als Excel-Tabelle unter \r\"" +
                                                 target + "\" gespeichert.");
    ASSERT_TRUE(files.exportSpreadsheet(MasterKind::Clubs, clubGrid));
    const std::string first = bytesOf(target);
    ui.messages.expect(MsgKind::Warning,
                       "Eine Datei mit dem Namen \r\"" + target + "\" existiert bereits!\rÜberschreiben?",
                       Answer::No);
    // A second export finds the target; answering No returns false.
    EXPECT_FALSE(files.exportSpreadsheet(MasterKind::Clubs, clubGrid));
    // The refused export leaves the earlier file identical byte for byte.
    EXPECT_EQ(bytesOf(target), first);
}

} // namespace
} // namespace kw::masterdata::test
