// The print page's file buttons through the result-file export, as the program wires them.

#include "exchange/ResultFileExport.h"
#include "lists/ListKinds.h"
#include "lists/ScoredRegatta.h"
#include "lists/TSheetDrucken.h"
#include "platform/Platform.h"
#include "store/ClassParams.h"
#include "util/Windows1252.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace kw::exchange {
namespace {

// Builds on the scored regatta of the base fixture, with class 3 named "Pirat". The page's frame
// source and both file hooks lead to the result-file export with this frame, and regattaOpened is
// called only after the hooks are set.
struct PrintPageFiles : lists::test::ScoredRegatta {
    PrintPageFiles() {
        params.at(3).Name = "Pirat";
        page.FrameSource = [this] { return frame; };
        page.WriteTextFiles = [this](const lists::ListOptions& o) { files.run(FileFormat::Text, o, frame); };
        page.WriteHtmlFiles = [this](const lists::ListOptions& o) { files.run(FileFormat::Html, o, frame); };
        page.regattaOpened();
    }
    // Selects the group, then the list whose caption matches the kind's caption; if none matches,
    // the list selection of the group is left as it was.
    void choose(lists::ListKind kind, int group) {
        page.RGrpDrAuswahl.viewSelected(group);
        const auto& items = page.RGrpDrListe[std::size_t(group)].items();
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i] == lists::listKindInfo(kind)->caption)
                page.RGrpDrListe[std::size_t(group)].viewSelected(int(i));
    }
    // Focus in, edit and focus out, in the order that typing gives.
    void type(page::Edit& field, const std::string& text) {
        field.viewFocusChanged(true);
        field.viewTextEdited(text);
        field.viewFocusChanged(false);
    }
    // The files are Windows-1252; converting them to UTF-8 lets the expectations hold umlauts as
    // written.
    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return util::windows1252ToUtf8(s.str());
    }
    // page and files both work on members of the base fixture; the page's hooks call files only
    // when a button is clicked.
    lists::TSheetDrucken page{tables.dm, params, engine, platform.messages, errors};
    ResultFileExport files{tables.dm, engine, platform.platform};
};

TEST(PrintPageFiles, TheButtonsWriteTheFilesOfTheChosenList) {
    PrintPageFiles p;
    // The six-races list of group 3, with class 3 typed in, enables both file buttons.
    p.choose(lists::ListKind::SixRaces, 3);
    p.type(p.page.EdDrKlNr, "3");
    EXPECT_TRUE(p.page.BtnDrTextDatei.enabled());
    EXPECT_TRUE(p.page.BtnDrHtmlDatei.enabled());
    const std::string text = p.tables.dir.file("Erg.txt");
    // The queued path answers the save dialog; the name it proposed is checked after the click.
    p.platform.files.queue(text);
    // Three copies are set; after the text file is written the count is back at 1.
    p.page.SpinEdDrKop.setValue(3);
    p.page.BtnDrTextDatei.click();
    EXPECT_EQ(p.platform.files.requests().back().fileName, "Erg_Klasse 3.txt");
    // Stored status final; races 1, 2 and 5 with one discard, in the order of the print-mode run.
    const std::string bytes = PrintPageFiles::read(text);
    EXPECT_EQ(bytes.substr(0, 42), "E N D G Ü L T I G E S   E R G E B N I S\r\n");
    // A tab-separated row: rank 1, sail 101 and the name, then the points with a decimal comma and
    // the discard in parentheses.
    EXPECT_NE(bytes.find("\r\n1\t101\t Name101\t\t\t1,0\t1,0\t(3,0)\t2,0\t\r\n"), std::string::npos) << bytes;
    EXPECT_EQ(p.page.SpinEdDrKop.value(), 1);

    const std::string page = p.tables.dir.file("Erg.htm");
    p.platform.files.queue(page);
    p.page.BtnDrHtmlDatei.click();
    EXPECT_EQ(p.platform.files.requests().back().title, "HTML-Datei Speichern unter...");
    EXPECT_NE(PrintPageFiles::read(page).find("<TH><H3>Ergebnis:  Klasse 3</H3></TH></TR>"),
              std::string::npos);
}

TEST(PrintPageFiles, ButtonsByListKindAndTheRaceOfTheSingleRaceList) {
    PrintPageFiles p;
    // The prize-giving list offers only an HTML file, the certificate file only a text file, and
    // the start check neither.
    p.choose(lists::ListKind::PrizeGiving, 1);
    EXPECT_FALSE(p.page.BtnDrTextDatei.enabled());
    EXPECT_TRUE(p.page.BtnDrHtmlDatei.enabled());
    p.choose(lists::ListKind::CertificateFile, 0);
    EXPECT_TRUE(p.page.BtnDrTextDatei.enabled());
    EXPECT_FALSE(p.page.BtnDrHtmlDatei.enabled());
    p.choose(lists::ListKind::StartCheck, 1);
    EXPECT_FALSE(p.page.BtnDrTextDatei.enabled());
    EXPECT_FALSE(p.page.BtnDrHtmlDatei.enabled());

    p.choose(lists::ListKind::SingleRace, 3);
    p.type(p.page.EdDrKlNr, "3");
    // Clears any earlier focus request, so the check after the click sees only the one the click
    // made.
    p.page.EdDrWfNr.takeFocusRequest();
    // Without a race number, the single-race list shows this error and opens no save dialog.
    p.platform.messages.expect(platform::MsgKind::Error, "Bitte eine Wettfahrt-Nr. eingegeben!");
    p.page.BtnDrTextDatei.click();
    EXPECT_TRUE(p.platform.files.requests().empty());
    EXPECT_TRUE(p.page.EdDrWfNr.takeFocusRequest());
}

} // namespace
} // namespace kw::exchange
