// The pictures of the user guide: drives the desktop program on a copy of the example regatta,
// offscreen, and writes a PNG of every page, of the main dialogs and of the first page of every
// list kind into the guide's folder "bilder". Run by scripts/help-pictures when the screens change.
//
//   kielwasser-help-pictures <example folder with Beispielregatta.*> <output folder>

#include "entry/EntryPages.h"
#include "entry/TSheetErgebnisse.h"
#include "lists/TSheetDrucken.h"
#include "platform/ConsolePlatform.h"
#include "shell/Program.h"
#include "shell/Settings.h"
#include "shell/TUserPath.h"
#include "store/DataModule.h"
#include "store/RecordRules.h"
#include "store/View.h"
#include "ui/EntryWindowSetup.h"
#include "ui/MainWindow.h"
#include "ui/OptionDialog.h"
#include "ui/RegistrationDialog.h"
#include "ui/RegistrationProtocolWindow.h"
#include "ui/render/DocumentPainter.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <deque>
#include <filesystem>
#include <functional>
#include <iostream>

#include <unistd.h>

using namespace kw;
namespace fs = std::filesystem;

namespace {

// The file dialogs answer from a queue: the regatta to open, then cancel.
class QueuedFiles : public platform::FileDialogs {
public:
    // The answers are handed out front first, one per dialog of any of the three kinds. The run
    // queues only the path of the regatta copy, so the open dialog gets that path and every later
    // dialog finds the queue empty.
    std::deque<std::string> answers;
    std::optional<std::string> openFile(const platform::FileDialogRequest&) override { return next(); }
    std::optional<std::string> saveFile(const platform::FileDialogRequest&) override { return next(); }
    std::optional<std::string> chooseFolder(const std::string&, const std::string&) override {
        return next();
    }

private:
    // Takes the front answer off the queue. An empty queue gives nullopt, which a dialog returns
    // as cancel.
    std::optional<std::string> next() {
        if (answers.empty()) return std::nullopt;
        std::string a = answers.front();
        answers.pop_front();
        return a;
    }
};

// A fixed moment, so that the pictures do not change with the day they were made.
class FixedClock : public platform::Clock {
public:
    // Every call returns the same moment, so any date or time the program prints into a page or a
    // list comes out the same on each run.
    platform::DateTime now() const override { return {2026, 9, 12, 17, 30, 0}; }
};

// Gives the field focus, hands it the whole text as one edit, then takes the focus away. The edit
// thus goes through the same focus-in, edit, focus-out sequence as a value typed by hand.
void type(page::Edit& edit, const std::string& text) {
    edit.viewFocusChanged(true);
    edit.viewTextEdited(text);
    edit.viewFocusChanged(false);
}

class Pictures {
public:
    // The members work_ and made_ are initialised before this body runs, so the temporary folder
    // already exists when the example's files are copied into it. Only regular files are copied,
    // never subfolders, and an older copy of the same name is overwritten. The program,
    // folder-file and settings folders all point at the copy, so the settings INI file is read and
    // written there. Only the example data folder points at the given folder, with a separator
    // added.
    Pictures(const std::string& example, const std::string& out) : out_(QString::fromStdString(out)) {
        QDir().mkpath(out_);
        for (const auto& f : fs::directory_iterator(example))
            if (f.is_regular_file())
                fs::copy_file(f.path(), work_ / f.path().filename(), fs::copy_options::overwrite_existing);
        folders_.exampleDataFolder = example + "/";
        folders_.programFolder = folders_.folderFileFolder = folders_.settingsFolder = work_.string() + "/";
        folders_.programFileName = "kielwasser";
        folders_.settingsIniFile = work_.string() + "/kielwasser.ini";
    }

    int run() {
        shell::Settings settings(folders_);
        shell::Program program(platform_, settings);
        shell::TUserPath userPath(platform_, settings);
        ui::MainWindow window(program.mainForm(), userPath);
        ui::OptionDialog options(program.options(), &window);
        program.mainForm().setOptionsDialog([&options](const std::string& page) { options.run(page); });
        ui::RegistrationDialog registrations(program.registrations().dialog(), &window);
        ui::RegistrationProtocolWindow protocol(program.registrations().protocolWindow(), &window);
        ui::EntryWindowSetup entry(program, window);
        // The window gets a fixed size, so the pictures have the same dimensions whatever the
        // screen. settle then lets it lay itself out before the first grab.
        window.resize(1280, 800);
        window.show();
        settle();

        // The copy's main file is queued before openRegatta, whose open dialog takes it from the
        // queue. If the regatta is not open afterwards, the run ends with status 1 before any
        // picture is written.
        files_.answers.push_back((work_ / "Beispielregatta.r47").string());
        program.files().openRegatta();
        if (!program.files().isOpen()) {
            std::cerr << "The example regatta did not open.\n";
            return 1;
        }
        entry::TFormA& form = entry.pages().window;
        entry::EntryPages& pages = entry.pages();
        // Every page change goes through settle, so the page has been laid out and painted before
        // the next grab.
        const auto show = [&](page::EntryPage& page) {
            form.showPage(page);
            settle();
        };

        show(pages.klassen);
        // The whole main window is saved once. Each page after it is saved by the tab widget alone
        // (see tab).
        save(window.grab(), "hauptfenster");
        save(tab(window), "klassen");

        show(pages.segler);
        type(pages.segler.Ed2KlNr, "A");
        save(tab(window), "segler");

        show(pages.protokoll);
        type(pages.protokoll.EdWfKlNr, "1");
        save(tab(window), "protokoll");

        entry::TSheetErgebnisse& results = entry.results();
        show(results);
        type(results.EdErgKlNr, "1");
        type(results.EdErgWfNr, "1");
        save(tab(window), "ergebnisse");

        // The finish-order window beside the results page, on race 6 of class 1.
        type(results.EdErgWfNr, "6");
        // Every visible widget named SeglerWahlZE is saved under the same name, so if there are
        // several, the last one found is the file. After that, the sailor-list button is clicked
        // and events are settled before the scoring page is shown.
        results.BtnZieleinlauf.click();
        settle();
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == "SeglerWahlZE" && w->isVisible()) save(w->grab(), "zieleinlauf");
        results.BtnSeglerliste.click();
        settle();

        // Every class scored over all its races with one discard from five races on, class 1 last,
        // so the scoring page shows it and the result lists have results.
        entry::TSheetWertung& scoring = entry.scoringPage();
        show(scoring);
        // The classes are scored from 5 down to 1, so class 1 is the one left selected when the
        // scoring page is grabbed.
        for (const char* number : {"5", "4", "3", "2", "1"}) {
            type(scoring.EdWeKlNr, number);
            int races = 0;
            // Race boxes 1 to 15 are checked, and a disabled box is neither counted nor ticked.
            // Example: a class with six enabled boxes counts 6 races and gets one discard when the
            // spinner is enabled. A class with four keeps its stored number.
            for (int w = 1; w <= 15; ++w) {
                if (!scoring.raceBox(w).enabled()) continue;
                ++races;
                if (!scoring.raceBox(w).checked()) scoring.raceBox(w).viewToggled(true);
            }
            if (races >= 5 && scoring.SpinEdWeStreich.enabled()) scoring.SpinEdWeStreich.viewValueChanged(1);
            scoring.WeStart.click();
            settle();
        }
        save(tab(window), "wertung");

        lists::TSheetDrucken& print = entry.printPage();
        show(print);
        print.chooseKind(lists::ListKind::SixRaces);
        type(print.EdDrKlNr, "1");
        settle();
        save(tab(window), "drucken");

        // Picks pages by name. The group and final pages are made visible before they are shown,
        // while the master-data, club and boat pages are shown as they are. Any other page is
        // passed over.
        for (page::EntryPage* page : form.pages()) {
            const std::string name = page->name();
            if (name == "TSheetGruppen" || name == "TSheetFinale") {
                page->setVisible(true);
                show(*page);
                save(tab(window), name == "TSheetGruppen" ? "gruppen" : "finale");
            }
            if (name == "TSheetStamm") {
                show(*page);
                save(tab(window), "stammdaten");
            }
            if (name == "TSheetClubs" || name == "TSheetBoote") {
                show(*page);
                save(tab(window), name == "TSheetClubs" ? "clubs" : "boote");
            }
        }

        // whileModal must come before options.run, because run does not return until the dialog
        // closes. The timer set here fires inside the dialog's own event loop, saves the dialog
        // and closes it.
        whileModal([this] { save(QApplication::activeModalWidget()->grab(), "optionen"); });
        options.run("Daten-Konfiguration");

        // The list pictures are made before teamsAndKangaroo changes classes 2 and 4 of the copy.
        lists(print, form);
        teamsAndKangaroo(program, print, form, window);

        show(print);
        print.chooseKind(lists::ListKind::SixRaces);
        type(print.EdDrKlNr, "1");
        // This is the same pattern as for the options: the timer is set first, then the click
        // opens the modal preview, which the timer grabs and closes.
        whileModal([this] { save(QApplication::activeModalWidget()->grab(), "vorschau"); });
        print.BtnDrVorschau.click();

        // Marking the regatta unchanged first lets the close go through without storing what the
        // run changed in the copy.
        program.files().markUnchanged();
        program.files().closeRegatta();
        std::cout << written_ << " pictures written to " << out_.toStdString() << "\n";
        return 0;
    }

private:
    // The first page of every list kind the print page offers, for the class that shows it best.
    void lists(lists::TSheetDrucken& print, entry::TFormA& form) {
        struct Kind {
            int kind;
            const char* classes;
            const char* race;
        };
        // Each entry gives a kind number, the text for the class field and the text for the race
        // field. An empty race leaves the race field as the previous entry left it, while for
        // example 131 types class 4 and race 1.
        const Kind kinds[] = {{11, "1", ""},  {12, "1", ""},   {13, "1", ""},  {14, "1", ""},  {15, "1", ""},
                              {21, "1", ""},  {22, "1", ""},   {23, "1", ""},  {24, "1", ""},  {25, "1", "1"},
                              {26, "1", ""},  {131, "4", "1"}, {233, "3", ""}, {235, "1", ""}, {238, "4", ""},
                              {245, "1", ""}, {246, "2", ""},  {249, "1", ""}, {250, "1", ""}};
        form.showPage(print);
        for (const Kind& k : kinds) {
            // A number that listKindOf does not know gives no kind and so no picture, as does a
            // list the page refuses or that has no pages. Only pictures that are not null are
            // written, named liste- plus the number, e.g. liste-131.
            const auto kind = lists::listKindOf(k.kind);
            const QPixmap picture = kind ? listPicture(print, *kind, k.classes, k.race) : QPixmap();
            if (!picture.isNull()) save(picture, "liste-" + std::to_string(k.kind));
        }
    }

    // The first page of a list, 4 pixels a millimetre; empty when the page refused the list.
    QPixmap listPicture(lists::TSheetDrucken& print, lists::ListKind kind, const char* classes,
                        const char* race) {
        // When the print page refuses the kind, an empty pixmap comes back and nothing is typed.
        if (!print.chooseKind(kind)) return {};
        type(print.EdDrKlNr, classes);
        // The race is typed only when it is not empty; otherwise the race field keeps what an
        // earlier list typed.
        if (*race) type(print.EdDrWfNr, race);
        const lists::Document document = print.produceList();
        if (document.pages.empty()) {
            std::cerr << "List " << lists::kindNumber(kind) << ": nothing to show for class " << classes
                      << "\n";
            return {};
        }
        // Only the first page is drawn, whatever the length of the document.
        const lists::Page& page = document.pages.front();
        const double pixelsPerMm = 4.0;
        // The size is in whole pixels with the fraction cut off. A page of 210 by 297 mm gives 840
        // by 1188 pixels.
        QImage image(int(page.widthMm * pixelsPerMm), int(page.heightMm * pixelsPerMm), QImage::Format_RGB32);
        // A new Format_RGB32 image holds undefined pixels until filled, so the page is painted
        // onto white.
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        ui::paintPage(painter, page, pixelsPerMm);
        // The painter is ended before the conversion, so all painting has reached the image.
        painter.end();
        return QPixmap::fromImage(image);
    }

    // The example has neither team scoring nor a kangaroo start: the copy gets them, class 2 with
    // three teams and class 4 with a kangaroo start over its yardsticks, for the team list and
    // the kangaroo dialog.
    void teamsAndKangaroo(shell::Program& program, lists::TSheetDrucken& print, entry::TFormA& form,
                          ui::MainWindow& window) {
        store::View& classes = program.data().view(store::ViewId::Klassen);
        // A class that is not found, or that cannot be edited, is left as it is without a message.
        if (classes.locate("KlNr", {store::Value(2)}) && classes.edit()) {
            classes.setBool("TeamWertung", true);
            classes.post();
        }
        if (classes.locate("KlNr", {store::Value(4)}) && classes.edit()) {
            classes.setText("W_Art", "Känguruh-Start");
            classes.setText("Wert_Art", "K");
            classes.post();
        }
        store::View& boats = program.data().view(store::ViewId::Segler);
        int member = 0;
        for (boats.first(); !boats.eof(); boats.next()) {
            // Only boats whose PKl is 2 get a team.
            if (boats.asInt("PKl") != 2 || !boats.edit()) continue;
            // The teams are dealt round robin over the boats in table order: members 0, 1, 2 and 3
            // get teams 1, 2, 3 and 1 again.
            boats.setText("Team", std::to_string(member++ % 3 + 1));
            boats.post();
        }
        // The class roles are rebuilt after the class and boat records changed, so the team list
        // and the kangaroo dialog see the new settings.
        program.rules().classParamsRebuild().rebuild();
        form.showPage(print);
        settle();
        const QPixmap teams = listPicture(print, 240, "2", "");
        if (!teams.isNull()) save(teams, "liste-240");

        // In the dialog, the duration field is given focus and its text selected, so the typed
        // "0130" replaces the old value. Tab leaves the field, then Start is clicked. A field or
        // button that is not found is skipped, and the dialog is grabbed all the same.
        whileModal([this] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (auto* duration = dialog->findChild<QLineEdit*>("EdUWfDauer")) {
                duration->setFocus();
                duration->selectAll();
                QTest::keyClicks(duration, "0130");
                QTest::keyClick(duration, Qt::Key_Tab);
            }
            if (auto* start = dialog->findChild<QPushButton*>("BtnStart")) start->click();
            settle();
            save(dialog->grab(), "kaenguruh");
        });
        // The action opens the modal kangaroo dialog that the timer above grabs. Without an action
        // of that name nothing opens.
        if (QAction* kangaroo = window.findChild<QAction*>("ActKaenguruh")) kangaroo->trigger();
    }

    // Returns the tab widget PageControlA alone, and falls back to the whole window when it is not
    // found.
    QPixmap tab(QWidget& window) {
        auto* tabs = window.findChild<QTabWidget*>("PageControlA");
        return tabs ? tabs->grab() : window.grab();
    }

    // The grab runs 400 ms later inside whatever modal loop is active by then. If no modal widget
    // is active at that moment, nothing is grabbed or closed.
    void whileModal(std::function<void()> grab) {
        QTimer::singleShot(400, [grab] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                grab();
                modal->close();
            }
        });
    }

    // Processes pending events in five passes, so work queued by one pass, such as a layout that
    // asks for a repaint, can also run before a grab.
    static void settle() {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }

    // Writes the picture as out_/name.png and counts only pictures that were written. A failure is
    // reported on standard error and the run goes on.
    void save(const QPixmap& picture, const std::string& name) {
        const QString file = out_ + "/" + QString::fromStdString(name) + ".png";
        if (picture.save(file, "PNG", 9)) {
            ++written_;
            std::cout << file.toStdString() << "\n";
        } else {
            std::cerr << "Could not write " << file.toStdString() << "\n";
        }
    }

    QString out_;
    // The folder is named after the process id, so two runs at the same time work on separate
    // copies.
    fs::path work_ = fs::temp_directory_path() / ("kielwasser-help-pictures-" + std::to_string(::getpid()));
    shell::ProgramFolders folders_;
    platform::ConsoleMessageBox messages_{std::cerr};
    QueuedFiles files_;
    platform::NoDesktop desktop_;
    FixedClock clock_;
    // platform_ is declared after the four members it refers to, because members are initialised
    // in declaration order.
    platform::Platform platform_{messages_, files_, desktop_, clock_};
    int written_ = 0;
    // As the last member, made_ is initialised before the constructor body runs, which is what
    // makes the folder exist before the copy.
    bool made_ = fs::create_directories(work_);
};

} // namespace

int main(int argc, char** argv) {
    // QApplication is built before the argument check because it takes its own options out of argc
    // and argv. The check then counts only this program's two folders; a wrong count gives status
    // 2.
    QApplication app(argc, argv);
    if (argc != 3) {
        std::cerr << "Usage: kielwasser-help-pictures <example folder> <output folder>\n";
        return 2;
    }
    const int status = Pictures(argv[1], argv[2]).run();
    return status;
}
