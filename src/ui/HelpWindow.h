#pragma once

#include <QStringList>
#include <QUrl>
#include <QWidget>

#include <string>
#include <vector>

class QLineEdit;
class QListWidget;
class QPushButton;
class QTextBrowser;

namespace kw::shell {
class TMainForm;
}

namespace kw::ui {

// The program's own help window: the HTML user guide in a text browser, with its links, back and
// forward, the start page, a search over the words of every page of the guide, printing, and a
// button that hands the page shown to the system's browser. It needs no browser and no network.
class HelpWindow : public QWidget {
public:
    HelpWindow(shell::TMainForm& model, QWidget* parent);

    // Shows the guide with this start page at a place relative to the start page's folder
    // ("KW47bHilfe/klassen.html#klassen"; "" the start page), on top of the window in use.
    void showGuide(const std::string& startPage, const std::string& location);

    // The page shown, with its anchor: "klassen.html#klassen".
    QString shownPlace() const;
    // The pages of the guide holding every word of the search text, best first: their titles.
    QStringList search(const QString& text);

private:
    struct GuidePage {
        QUrl url;
        QString title;
        QString words; // the page's text in lower case
    };

    void buildIndex();
    void runSearch();
    void openResult(int row);
    void print();
    void openInBrowser();
    void updateButtons();

    shell::TMainForm& model_;
    QTextBrowser* browser_;
    QLineEdit* searchText_;
    QListWidget* results_;
    QPushButton* back_;
    QPushButton* forward_;
    QUrl startPage_;
    std::vector<GuidePage> index_;
    std::vector<QUrl> resultUrls_;
    QString searchedWord_;
};

} // namespace kw::ui
