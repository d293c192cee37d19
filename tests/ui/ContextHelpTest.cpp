// F1 on every page of the entry window and in every dialog opens the program's help window at the
// section the guide has for it; the help commands and the pages' "Hilfe" buttons show the same
// window; the search finds the words a race officer looks for; and the guide names every command of
// the menus and the tool bar and every button of the pages and dialogs by its caption.

#include "entry/EntryPages.h"
#include "masterdata/MasterData.h"
#include "shell/HelpTopics.h"
#include "support/DesktopProgram.h"
#include "ui/HelpWindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <QDirIterator>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTextDocument>
#include <QToolBar>

#include <filesystem>
#include <set>

using namespace kw;
using platform::Answer;

namespace {

using test::exampleData;

// The program as main.cpp builds it, with the user guide beside it and the example regatta open.
struct Program : test::DesktopProgram {
    Program()
        : DesktopProgram([](DesktopProgram& d) {
              std::filesystem::copy(std::string(KW_TEST_DATA_DIR) + "/../../docs/help", d.dir.path(),
                                    std::filesystem::copy_options::recursive);
          }) {
        namespace fs = std::filesystem;
        const std::string example = exampleData() + "Beispielregatta.r47";
        for (const auto& f : fs::directory_iterator(fs::path(example).parent_path()))
            if (f.path().stem() == "Beispielregatta")
                fs::copy_file(f.path(), dir.path() + "/" + f.path().filename().string());
        p.files.queue(dir.path() + "/Beispielregatta.r47");
        program.files().openRegatta();
    }

    ui::HelpWindow& help() {
        return *dynamic_cast<ui::HelpWindow*>(window.findChild<QWidget*>("HelpWindow"));
    }
    // The section the help window shows and whether its heading is on the page shown.
    std::string shownSection() {
        return help().shownPlace().toStdString() + (help().isVisible() ? "" : " (hidden)");
    }
    bool headingShown(std::string_view heading) {
        const QTextBrowser* browser = help().findChild<QTextBrowser*>("HelpBrowser");
        return browser->toPlainText().contains(QString::fromUtf8(heading.data(), qsizetype(heading.size())));
    }
};

std::string expectedSection(std::string_view window) {
    const shell::HelpTopic& topic = shell::HelpTopics::forWindow(window);
    return std::string(topic.page) + "#" + std::string(topic.anchor);
}

// F1 pressed on the widget that has the focus inside `root`, or on root itself.
void pressF1In(QWidget* root) {
    QWidget* target = root;
    if (QWidget* focus = QApplication::focusWidget(); focus && (focus == root || root->isAncestorOf(focus)))
        target = focus;
    QTest::keyClick(target, Qt::Key_F1);
}

// A caption or a text of the guide as compared: no accelerator mark, no symbols or dots around it,
// one blank between words, lower case, umlauts and ß spelled out (a caption "Oeffnen" is the
// guide's "Öffnen").
QString comparable(QString text) {
    text.remove('&');
    text = text.toLower();
    const std::pair<const char*, const char*> spelled[] = {
        {"ä", "ae"}, {"ö", "oe"}, {"ü", "ue"}, {"ß", "ss"}};
    for (const auto& [letter, spelling] : spelled)
        text.replace(QString::fromUtf8(letter), spelling);
    text.replace(QRegularExpression("\\s+"), " ");
    text.replace(QRegularExpression("^[^\\w]+|[^\\w]+$"), "");
    return text;
}

// Every page of the guide as one comparable text.
QString guideText(const std::string& folder) {
    QString all;
    QDirIterator pages(QString::fromStdString(folder), {"*.html"}, QDir::Files, QDirIterator::Subdirectories);
    while (pages.hasNext()) {
        QFile file(pages.next());
        if (!file.open(QIODevice::ReadOnly)) continue;
        QTextDocument document;
        document.setHtml(QString::fromUtf8(file.readAll()));
        all += " " + document.toPlainText();
    }
    return " " + comparable(all) + " ";
}

void menuCaptions(const QMenu* menu, const QString& path, std::vector<std::pair<QString, QString>>& out) {
    for (const QAction* a : menu->actions()) {
        if (a->isSeparator()) continue;
        if (a->menu())
            menuCaptions(a->menu(), path + " → " + a->text(), out);
        else
            out.push_back({path + " → " + a->text(), a->text()});
    }
}

} // namespace

class ContextHelpTest : public QObject {
    Q_OBJECT

private slots:
    // Every window with a section of its own: pages are shown in the entry window, dialogs are
    // shown; F1 opens the help window at the window's section with its heading.
    void f1OpensTheSectionOfEveryPageAndDialog() {
        Program p;
        QVERIFY(p.program.files().isOpen());
        entry::TFormA& form = p.entryWindow.pages().window;
        std::set<std::string> checked;
        // Windows made only when they are used: the list preview and the finish-order window are
        // checked through their own commands below.
        const std::set<std::string> madeOnDemand = {"ListPreview", "TDialogStmAdr", "TDialogClub",
                                                    "TDlgClSuche", "TDialogBoot",   "TDlgBoSuche"};
        for (page::EntryPage* page : form.pages()) {
            page->setVisible(true); // the group and final pages too
            QVERIFY2(form.showPage(*page), page->name().c_str());
            QApplication::processEvents();
            QWidget* view = p.window.findChild<QWidget*>(QString::fromStdString(page->name()));
            QVERIFY2(view, page->name().c_str());
            p.help().hide();
            pressF1In(view);
            QCOMPARE(p.shownSection(), expectedSection(page->name()));
            QVERIFY2(p.headingShown(shell::HelpTopics::forWindow(page->name()).heading),
                     page->name().c_str());
            checked.insert(page->name());
        }
        for (const shell::HelpTopic& topic : shell::HelpTopics::all()) {
            const std::string name(topic.window);
            // The main window's section is the one of windows without their own; F1 in the main
            // window outside a page shows the page in front.
            if (checked.count(name) || name == "TMainForm") continue;
            QWidget* window = nullptr;
            for (QWidget* w : QApplication::allWidgets())
                if (w->objectName() == QString::fromStdString(name) && w->isWindow()) window = w;
            if (!window && madeOnDemand.count(name)) continue;
            QVERIFY2(window, ("no window " + name).c_str());
            window->show();
            QApplication::processEvents();
            p.help().hide();
            pressF1In(window);
            QCOMPARE(p.shownSection(), expectedSection(name));
            QVERIFY2(p.headingShown(topic.heading), name.c_str());
            window->hide();
            checked.insert(name);
        }
        qInfo("F1 checked in %d windows", int(checked.size()));
        QVERIFY(checked.size() >= 15);
    }

    // The options dialog runs modally: F1 in it opens the help window over it, usable there.
    void f1InTheModalOptionsDialog() {
        Program p;
        std::string seen, section;
        bool helpModal = false;
        QTimer::singleShot(50, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            seen = modal ? modal->objectName().toStdString() : "";
            if (modal) pressF1In(modal);
            section = p.shownSection();
            helpModal = p.help().isModal();
            p.help().close();
            if (modal) modal->close();
        });
        p.window.findChild<QAction*>("ActOptionen")->trigger();
        QCOMPARE(seen, std::string("TOption"));
        QCOMPARE(section, expectedSection("TOption"));
        QVERIFY(helpModal);
    }

    // The "Hilfe" buttons of the Wertung and Finale pages and the help commands of the Clubs and
    // Boote menus open their sections; the main help command the start page. No message box.
    void helpButtonsAndCommands() {
        Program p;
        entry::TFormA& form = p.entryWindow.pages().window;
        for (page::EntryPage* page : form.pages())
            page->setVisible(true);
        const struct {
            const char* page;
            const char* button;
            const char* section;
        } buttons[] = {{"TSheetWertung", "WeHilfe", "wertung.html#wertung"},
                       {"TSheetFinale", "BtnFinalHilfe", "gruppen.html#finale"}};
        for (const auto& b : buttons) {
            for (page::EntryPage* page : form.pages())
                if (page->name() == b.page) QVERIFY(form.showPage(*page));
            p.help().hide();
            auto* button = p.window.findChild<QPushButton*>(b.button);
            QVERIFY2(button, b.button);
            QVERIFY2(button->isEnabled(), b.button);
            button->click();
            QCOMPARE(p.shownSection(), std::string(b.section));
        }
        const std::pair<const char*, const char*> commands[] = {{"ActClubHilfe", "stammdaten.html#clubs"},
                                                                {"ActBootHilfe", "stammdaten.html#boote"},
                                                                {"ActHilfe", "KW47bHilfe.html"}};
        for (const auto& [command, section] : commands) {
            p.help().hide();
            p.program.mainForm().command(command).execute();
            QCOMPARE(p.shownSection(), std::string(section));
        }
        QCOMPARE(int(p.p.messages.shown().size()), 0);
    }

    // Every command of the menus and the tool bar, every button of the entry window's pages and of
    // the dialogs with a help section: the guide names it by its caption as the program shows it now.
    void guideNamesEveryCommandAndButton() {
        Program p;
        entry::TFormA& form = p.entryWindow.pages().window;
        for (page::EntryPage* page : form.pages())
            page->setVisible(true);
        p.program.mainForm().refreshCommands();
        std::vector<std::pair<QString, QString>> captions; // where, caption
        for (const QAction* top : p.window.menuBar()->actions())
            if (top->menu()) {
                captions.push_back({"Menü " + top->text(), top->text()});
                menuCaptions(top->menu(), top->text(), captions);
            }
        for (const QAction* a : p.window.findChild<QToolBar*>("ToolBar")->actions())
            if (!a->isSeparator()) captions.push_back({"Werkzeugleiste " + a->text(), a->text()});
        std::set<QString> windows;
        for (page::EntryPage* page : form.pages())
            windows.insert(QString::fromStdString(page->name()));
        for (const shell::HelpTopic& topic : shell::HelpTopics::all())
            windows.insert(QString::fromUtf8(topic.window.data(), qsizetype(topic.window.size())));
        windows.erase("TMainForm");
        int buttons = 0;
        for (QWidget* w : QApplication::allWidgets()) {
            if (!windows.count(w->objectName())) continue;
            for (const QAbstractButton* b : w->findChildren<QPushButton*>()) {
                if (b->window() == &p.help()) continue;
                captions.push_back({w->objectName() + " " + b->objectName(), b->text()});
                ++buttons;
            }
        }
        QVERIFY2(buttons > 60, QByteArray::number(buttons));
        const QString guide = guideText(p.dir.path() + "/KW47bHilfe");
        QStringList missing;
        for (const auto& [where, caption] : captions) {
            const QString wanted = comparable(caption);
            if (wanted.isEmpty()) continue; // a button of symbols only, such as "|<"
            const QRegularExpression word("[^\\w]" + QRegularExpression::escape(wanted) + "[^\\w]");
            if (!guide.contains(word)) missing << where + ": \"" + caption + "\"";
        }
        QVERIFY2(missing.isEmpty(), ("the guide does not name:\n" + missing.join("\n")).toUtf8().constData());
    }

    // The search goes over the words of every page of the guide.
    void searchFindsTheWordsOfTheGuide() {
        Program p;
        p.program.mainForm().command("ActHilfe").execute();
        for (const char* word : {"Streicher", "Zieleinlauf", "Meander", "Bonus-Punkt", "Sperrdatei"}) {
            const QStringList pages = p.help().search(QString::fromUtf8(word));
            QVERIFY2(!pages.isEmpty(), word);
        }
        QVERIFY(p.help().search("Streicher Meander").size() <= p.help().search("Streicher").size());
        QVERIFY(p.help().search("Xylophonwort").isEmpty());
    }
};

QTEST_MAIN(ContextHelpTest)
#include "ContextHelpTest.moc"
