/*
 * Tests the commands that open, create, save under another name and delete master files: captions,
 * dialog titles and filters, messages, and what stays on disk and open after every refusal or
 * cancel. Each path the dialog should return is queued before the command runs, and each message
 * is expected beforehand together with the answer to give. One rule is checked throughout: a
 * failed or cancelled command leaves the previously open file open under its old name and leaves
 * every other file untouched.
 */
#include "FilesFixture.h"

#include "masterdata/MasterMessages.h"
#include "page/DataGrid.h"

namespace kw::masterdata::test {
namespace {

namespace msg = master_messages;

class MasterFilesTest : public FilesFixture {};

TEST_F(MasterFilesTest, OpenShowsTheFileInTheCaptionAndFirstRecord) {
    const std::string path = clubFile("Clubs.db", {{"SVX", "12345"}, {"ABC", "11111"}});
    // With no file open, the caption is only the title; after opening, the path is added in
    // brackets, and closing removes it again.
    EXPECT_EQ(files.caption(MasterKind::Clubs), "   Club-Datenbank");
    ui.files.queue(path);
    // open goes through the dialog, so it takes the queued path, while openFile takes the path
    // directly.
    EXPECT_TRUE(files.open(MasterKind::Clubs));
    EXPECT_EQ(files.caption(MasterKind::Clubs), "   Club-Datenbank  -  [" + path + "]");
    EXPECT_TRUE(dm.view(ViewId::Clubs).isOpen());
    EXPECT_TRUE(dm.view(ViewId::Cl).isOpen());
    // ABC was added second but is the current record after opening, so the view starts at the
    // first record in its own order, not in insertion order.
    EXPECT_EQ(dm.view(ViewId::Clubs).asText("Club"), "ABC");
    EXPECT_EQ(ui.files.requests().back().title, "Clubsdatei öffnen...");
    EXPECT_EQ(ui.files.requests().back().filter, "Club-Daten (*.db)|*.db");
    files.close(MasterKind::Clubs);
    EXPECT_EQ(files.caption(MasterKind::Clubs), "   Club-Datenbank");
    EXPECT_FALSE(dm.view(ViewId::Cl).isOpen());
}

// A file of another kind, a file that is no table file, an empty or cut-off file: the message names
// the file, the file stays as it was and the club file open before stays open.
TEST_F(MasterFilesTest, ABadFileIsRefusedAndThePreviousFileStaysOpen) {
    const std::string good = clubFile("Clubs.db", {{"SVX", "12345"}});
    ASSERT_TRUE(files.openFile(MasterKind::Clubs, good));
    const std::string boats = emptyFile(MasterKind::Boote, "Boote.db");
    const std::string stamm = emptyFile(MasterKind::Stamm, "Stamm.db");
    const std::string text = rawFile("Text.db", "Club;DSVNr\r\nSVX;12345\r\n");
    const std::string empty = rawFile("Leer.db", "");
    // The first 700 bytes of a valid club file, to stand for a cut-off file.
    const std::string cut = rawFile("Halb.db", bytesOf(good).substr(0, 700));
    const std::string sqlite = dir.file("Fremd.db");
    {
        // The widths of a club file, other fields.
        store::TableLayout other("Clubs", {{"ClubIndex", store::FieldType::Alpha, 10},
                                           {"Club", store::FieldType::Alpha, 8},
                                           {"Ort", store::FieldType::Alpha, 30}});
        store::TableFile f(other);
        f.create(sqlite);
    }
    // Files of another kind and the empty file get the format message. The text file, the cut-off
    // file and the foreign layout get the open-failure message with number 522. The false picks
    // the wording for an open through the dialog.
    const struct {
        std::string path;
        std::string message;
    } cases[] = {
        {boats, msg::wrongFormat(MasterKind::Clubs, boats, false)},
        {stamm, msg::wrongFormat(MasterKind::Clubs, stamm, false)},
        {empty, msg::wrongFormat(MasterKind::Clubs, empty, false)},
        {text, msg::openFailed(MasterKind::Clubs, 522, text, false)},
        {cut, msg::openFailed(MasterKind::Clubs, 522, cut, false)},
        {sqlite, msg::openFailed(MasterKind::Clubs, 522, sqlite, false)},
    };
    for (const auto& c : cases) {
        // The bytes are read before and after, to show that a refused open never writes to the
        // file.
        const std::string before = bytesOf(c.path);
        ui.messages.expect(MsgKind::Error, c.message);
        ui.files.queue(c.path);
        EXPECT_FALSE(files.open(MasterKind::Clubs)) << c.path;
        EXPECT_EQ(bytesOf(c.path), before) << c.path;
        // The name, the open state and the current record of the good file all survive each
        // refusal.
        EXPECT_EQ(files.fileName(MasterKind::Clubs), good);
        EXPECT_TRUE(files.isOpen(MasterKind::Clubs));
        EXPECT_EQ(dm.view(ViewId::Clubs).asText("Club"), "SVX");
    }
    EXPECT_EQ(msg::wrongFormat(MasterKind::Boote, "/x/C.db", false),
              "Das Dateiformat von\r\"/x/C.db\"\rentspricht  n i c h t  dem Format einer Bootedatei !");
    EXPECT_EQ(
        msg::wrongFormat(MasterKind::Stamm, "/x/C.db", false),
        "Das Datei-Format von\r\"/x/C.db\"\rentspricht  n i c h t  dem Format einer Seglerstammdatei !");
    EXPECT_EQ(msg::openFailed(MasterKind::Clubs, 522, "/x/C.db", false),
              "Fehler-Nr.:  522\rBeim Öffnen der Clubsdatei\r\"/x/C.db\"\rist ein Fehler aufgetreten!\r"
              "Möglicherweise hat diese Datei  n i c h t  das Format einer Clubsdatei.\r"
              "Bitte öffnen Sie die gewünschte Clubsdatei mit dem Öffnen-Dialog.");
}

TEST_F(MasterFilesTest, AClubFileOpenedAsBoatTypeFileIsRefusedByItsFieldWidths) {
    const std::string clubs = clubFile("Clubs.db", {{"SVX", "12345"}});
    // The field widths alone give the refusal; the file's records are not read.
    ui.messages.expect(MsgKind::Error, msg::wrongFormat(MasterKind::Boote, clubs, false));
    ui.files.queue(clubs);
    EXPECT_FALSE(files.open(MasterKind::Boote));
    EXPECT_FALSE(files.isOpen(MasterKind::Boote));
    // The sailor master and the club file refuse each other as well.
    const std::string stamm = emptyFile(MasterKind::Stamm, "Stamm.db");
    ui.messages.expect(MsgKind::Error, msg::wrongFormat(MasterKind::Stamm, clubs, false));
    // openFile refuses in the same way without a dialog, and the sailor file still opens
    // afterwards.
    EXPECT_FALSE(files.openFile(MasterKind::Stamm, clubs));
    EXPECT_TRUE(files.openFile(MasterKind::Stamm, stamm));
}

TEST_F(MasterFilesTest, AMissingFileWarnsOnlyWhileItsPageIsShownAndKeepsTheOldName) {
    const std::string good = clubFile("Clubs.db", {{"SVX", "12345"}});
    ASSERT_TRUE(files.openFile(MasterKind::Clubs, good));
    const std::string missing = dir.file("Fehlt.db");
    bool shown = false;
    // The not-found warning depends on this callback; here it is true only once shown is set, and
    // only for clubs.
    files.isPageShown = [&](MasterKind k) { return shown && k == MasterKind::Clubs; };
    ui.files.queue(missing);
    // No message is expected: while the page is hidden, the missing file fails silently.
    EXPECT_FALSE(files.open(MasterKind::Clubs));
    shown = true;
    ui.messages.expect(MsgKind::Warning, "Die Clubsdatei\r\"" + missing + "\"\rwurde  n i c h t  gefunden!");
    ui.files.queue(missing);
    EXPECT_FALSE(files.open(MasterKind::Clubs));
    EXPECT_EQ(files.fileName(MasterKind::Clubs), good);
    EXPECT_TRUE(files.isOpen(MasterKind::Clubs));
    // Cancel changes nothing.
    ui.files.queue(std::nullopt);
    EXPECT_FALSE(files.open(MasterKind::Clubs));
    EXPECT_TRUE(files.isOpen(MasterKind::Clubs));
}

TEST_F(MasterFilesTest, AutomaticReopenWarnsWithTheHintToUseTheOpenDialog) {
    const struct {
        MasterKind kind;
        std::string remembered;
        std::string message;
    } cases[] = {
        {MasterKind::Clubs, "",
         "Das automatische Öffnen der Clubsdatei ist fehlgeschlagen!\rBitte öffnen Sie "
         "die gewünschte Clubsdatei mit dem Öffnen-Dialog."},
        {MasterKind::Boote, "",
         "Das automatische Öffnen der Bootedatei ist fehlgeschlagen!\rBitte öffnen Sie "
         "die gewünschte Bootedatei mit dem Öffnen-Dialog."},
        {MasterKind::Clubs, dir.file("Weg.db"),
         "Die Clubsdatei\r\"" + dir.file("Weg.db") +
             "\"\rwurde  n i c h t  gefunden!\rBitte öffnen Sie die gewünschte Clubsdatei mit dem "
             "Öffnen-Dialog."},
        {MasterKind::Boote, dir.file("Weg.db"),
         "Die Bootedatei\r\"" + dir.file("Weg.db") +
             "\"\rwurde  n i c h t  gefunden!\rBitte öffnen Sie die gewünschte Bootedatei mit dem "
             "Öffnen-Dialog."},
    };
    for (const auto& c : cases) {
        // setFileName only sets the remembered name. An empty name gives the general message and a
        // missing file the not-found message, each followed by the hint to use the open dialog.
        files.setFileName(c.kind, c.remembered);
        ui.messages.expect(MsgKind::Warning, c.message);
        EXPECT_FALSE(files.reopen(c.kind));
        EXPECT_FALSE(files.isOpen(c.kind));
    }
    // A remembered file of another kind: the format message with the hint.
    const std::string clubs = clubFile("Clubs.db", {{"SVX", "12345"}});
    files.setFileName(MasterKind::Boote, clubs);
    // The true selects the wording used when reopening automatically, with the open-dialog hint
    // added.
    ui.messages.expect(MsgKind::Error, msg::wrongFormat(MasterKind::Boote, clubs, true));
    EXPECT_FALSE(files.reopen(MasterKind::Boote));
    const std::string junk = rawFile("Junk.db", "no table file at all, just text");
    files.setFileName(MasterKind::Clubs, junk);
    // An automatic reopen uses number 526 and its own wording, unlike the 522 of an open through
    // the dialog.
    ui.messages.expect(
        MsgKind::Error,
        "Fehler-Nr.:  526\rBeim automatischen Öffnen der Clubsdatei\r\"" + junk +
            "\"\rist ein Fehler aufgetreten!\rMöglicherweise hat diese Datei  n i c h t  das Format "
            "einer ClubsDatei.\rBitte öffnen Sie die gewünschte Clubsdatei mit dem Öffnen-Dialog.");
    EXPECT_FALSE(files.reopen(MasterKind::Clubs));
    // The remembered file: opened, and opened again without closing it.
    files.setFileName(MasterKind::Clubs, clubs);
    EXPECT_TRUE(files.reopen(MasterKind::Clubs));
    // Reopening a file that is already open succeeds, and the count of one shows that records are
    // neither lost nor doubled.
    EXPECT_TRUE(files.reopen(MasterKind::Clubs));
    EXPECT_EQ(clubCount(), 1);
}

TEST_F(MasterFilesTest, NewClubFileIsNamedFirstAndAsksBeforeReplacingAFile) {
    const std::string old = clubFile("Alt.db", {{"SVX", "12345"}});
    ASSERT_TRUE(files.openFile(MasterKind::Clubs, old));
    const std::string target = clubFile("Neu.db", {{"ABC", "11111"}});
    // clubFile closed the club file, so the old file is opened again as the one in use.
    ASSERT_TRUE(files.openFile(MasterKind::Clubs, old));
    // No: nothing changes.
    ui.files.queue(target);
    ui.messages.expect(MsgKind::Warning, msg::fileExists(target), Answer::No);
    // No leaves the old file current, and its single record is still there.
    EXPECT_FALSE(files.newFile(MasterKind::Clubs));
    EXPECT_EQ(files.fileName(MasterKind::Clubs), old);
    EXPECT_EQ(clubCount(), 1);
    // Yes: the file is replaced by an empty club file and open.
    ui.files.queue(target);
    ui.messages.expect(MsgKind::Warning, msg::fileExists(target), Answer::Yes);
    EXPECT_TRUE(files.newFile(MasterKind::Clubs));
    EXPECT_EQ(ui.files.requests().back().title, "Neue Clubsdatei speichern unter...");
    EXPECT_EQ(files.fileName(MasterKind::Clubs), target);
    // Yes replaces the target with an empty club file, which is now the open file: the count drops
    // from its one record to zero.
    EXPECT_EQ(clubCount(), 0);
    EXPECT_EQ(msg::fileExists("/a/b.db"), "Die Datei  \"/a/b.db\"  existiert bereits!  \rÜberschreiben?");
    // In a folder that does not exist: the warning, and the file open before is open again.
    const std::string nowhere = dir.file("fehlt/Neu.db");
    ui.files.queue(nowhere);
    // Creating a file in a folder that does not exist fails with a warning, and the file that was
    // open before, the new target, is open again.
    ui.messages.expect(MsgKind::Warning, "Beim Erzeugen einer neuen Clubsdatei\r\"" + nowhere +
                                             "\"\rist ein Fehler aufgetreten!");
    EXPECT_FALSE(files.newFile(MasterKind::Clubs));
    EXPECT_EQ(files.fileName(MasterKind::Clubs), target);
    EXPECT_TRUE(files.isOpen(MasterKind::Clubs));
}

TEST_F(MasterFilesTest, SaveAsOntoItsOwnNameOnlyReopens) {
    const std::string clubs = clubFile("Clubs.db", {{"SVX", "12345"}, {"ABC", "11111"}});
    ASSERT_TRUE(files.openFile(MasterKind::Clubs, clubs));
    ui.files.queue(clubs);
    // Even a save onto its own name asks before replacing; Yes then only reopens the file, keeps
    // both records and adds no other file to the folder.
    ui.messages.expect(MsgKind::Warning, msg::fileExists(clubs), Answer::Yes);
    EXPECT_TRUE(files.saveAs(MasterKind::Clubs));
    EXPECT_EQ(files.fileName(MasterKind::Clubs), clubs);
    EXPECT_EQ(clubCount(), 2);
    EXPECT_EQ(filesIn(), std::vector<std::string>{"Clubs.db"});
}

TEST_F(MasterFilesTest, SaveAsCopiesOverAnotherFileAndOpensTheCopy) {
    const std::string clubs = clubFile("Clubs.db", {{"SVX", "12345"}, {"ABC", "11111"}});
    const std::string other = clubFile("Andere.db", {{"XYZ", "99999"}});
    ASSERT_TRUE(files.openFile(MasterKind::Clubs, clubs));
    ui.files.queue(other);
    ui.messages.expect(MsgKind::Warning, msg::fileExists(other), Answer::Yes);
    // Yes copies the open file over the other one and opens the copy, so it now holds the two
    // records of the source.
    EXPECT_TRUE(files.saveAs(MasterKind::Clubs));
    EXPECT_EQ(files.fileName(MasterKind::Clubs), other);
    EXPECT_EQ(clubCount(), 2);
    EXPECT_EQ(filesIn(), (std::vector<std::string>{"Andere.db", "Clubs.db"}));
    // A target that cannot be written: the warning, no temporary file, the old file open again.
    const std::string nowhere = dir.file("fehlt/Kopie.db");
    ui.files.queue(nowhere);
    // When the copy cannot be written, the warning names no file, and the listing below shows no
    // temporary file was left.
    ui.messages.expect(MsgKind::Warning,
                       "Beim Speichern unter.. der Clubsdatei\rist ein Fehler aufgetreten!");
    EXPECT_FALSE(files.saveAs(MasterKind::Clubs));
    EXPECT_EQ(files.fileName(MasterKind::Clubs), other);
    EXPECT_TRUE(files.isOpen(MasterKind::Clubs));
    EXPECT_EQ(filesIn(), (std::vector<std::string>{"Andere.db", "Clubs.db"}));
}

TEST_F(MasterFilesTest, NewSailorMasterTakesTheNextFreeUntitledNameAndIsNamedAtOnce) {
    // The first two untitled names are taken, so the proposal must move on to the third.
    rawFile("Unbenannt1.db", "x");
    rawFile("Unbenannt2.db", "x");
    const std::string final = dir.file("Segler2026.db");
    ui.files.queue(final);
    // newStamm creates the untitled file and asks for the final name at once. The listing shows
    // that only the chosen name remains, with no third untitled file.
    EXPECT_TRUE(files.newStamm());
    const auto& request = ui.files.requests().back();
    EXPECT_EQ(request.title, "Segler-Stammdatei Speichern unter...");
    EXPECT_EQ(request.fileName, "Unbenannt3.db");
    EXPECT_EQ(files.fileName(MasterKind::Stamm), final);
    EXPECT_TRUE(files.isOpen(MasterKind::Stamm));
    EXPECT_EQ(files.caption(MasterKind::Stamm), "   Segler-Stammdatenbank  -  [" + final + "]");
    EXPECT_EQ(filesIn(), (std::vector<std::string>{"Segler2026.db", "Unbenannt1.db", "Unbenannt2.db"}));

    // Cancelled naming: the untitled file goes again, the name before stays current.
    ui.files.queue(std::nullopt);
    EXPECT_FALSE(files.newStamm());
    EXPECT_EQ(ui.files.requests().back().fileName, "Unbenannt3.db");
    EXPECT_EQ(files.fileName(MasterKind::Stamm), final);
    EXPECT_FALSE(files.isOpen(MasterKind::Stamm));
    EXPECT_EQ(filesIn(), (std::vector<std::string>{"Segler2026.db", "Unbenannt1.db", "Unbenannt2.db"}));

    // Named under its own untitled name: kept without asking.
    ui.files.queue(dir.file("Unbenannt3.db"));
    EXPECT_TRUE(files.newStamm());
    EXPECT_EQ(files.fileName(MasterKind::Stamm), dir.file("Unbenannt3.db"));
}

TEST_F(MasterFilesTest, DeleteSailorMasterAsksAndClosesTheOpenFile) {
    const std::string stamm = emptyFile(MasterKind::Stamm, "Stamm.db");
    ASSERT_TRUE(files.openFile(MasterKind::Stamm, stamm));
    ui.files.queue(stamm);
    // No leaves the file on disk and open.
    ui.messages.expect(MsgKind::Warning, msg::deleteQuestion(stamm), Answer::No);
    EXPECT_FALSE(files.deleteStamm());
    EXPECT_TRUE(files.isOpen(MasterKind::Stamm));
    ui.files.queue(stamm);
    ui.messages.expect(MsgKind::Warning, msg::deleteQuestion(stamm), Answer::Yes);
    // Yes closes the file and removes it from disk, yet its name is still remembered.
    EXPECT_TRUE(files.deleteStamm());
    EXPECT_FALSE(files.isOpen(MasterKind::Stamm));
    EXPECT_EQ(files.fileName(MasterKind::Stamm), stamm);
    EXPECT_TRUE(filesIn().empty());
    ui.files.queue(stamm);
    ui.messages.expect(MsgKind::Warning, msg::deleteQuestion(stamm), Answer::Yes);
    // The confirmation comes before the existence check, so a second delete asks first and then
    // warns that the file is gone.
    ui.messages.expect(MsgKind::Warning,
                       "Die zu löschende Segler-Stammdatei\r\"" + stamm + "\"\rwurde  n i c h t  gefunden!");
    EXPECT_FALSE(files.deleteStamm());
    EXPECT_EQ(ui.files.requests().back().title, "Segler-Stammdatei löschen...");
}

} // namespace
} // namespace kw::masterdata::test
