/*
 * Shows the HTML user guide in a text browser inside a top-level window, with a search panel
 * beside it. showGuide() sets the start page, opens the requested place and chooses the modality.
 * On the first search, the search builds an index of every guide page with its URL, title and
 * lower-case text, and it builds the index again after the start page changes. Result titles go to
 * the list widget and their URLs to resultUrls_ in the same order, so a row number opens its page.
 * The back and forward buttons follow the browser's history.
 */
#include "ui/HelpWindow.h"

#include "shell/TMainForm.h"
#include "ui/QtText.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

namespace kw::ui {

namespace {

QPushButton* button(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

} // namespace

// Qt::Window makes this a window of its own even though it has a parent.
HelpWindow::HelpWindow(shell::TMainForm& model, QWidget* parent)
    : QWidget(parent, Qt::Window), model_(model), browser_(new QTextBrowser(this)),
      searchText_(new QLineEdit(this)), results_(new QListWidget(this)) {
    setObjectName("HelpWindow");
    setWindowTitle(QString::fromUtf8("Kielwasser-Hilfe"));
    browser_->setObjectName("HelpBrowser");
    // Links that are not local open in the system's browser instead of in this one.
    browser_->setOpenExternalLinks(true);
    searchText_->setObjectName("EdHilfeSuche");
    searchText_->setPlaceholderText(QString::fromUtf8("Suchbegriff"));
    results_->setObjectName("LbxHilfeTreffer");

    back_ = button(this, "BtnHilfeZurueck", "◀ Zurück");
    forward_ = button(this, "BtnHilfeVor", "Vorwärts ▶");
    QPushButton* home = button(this, "BtnHilfeStart", "Inhalt");
    QPushButton* printButton = button(this, "BtnHilfeDrucken", "Drucken...");
    QPushButton* browserButton = button(this, "BtnHilfeBrowser", "Im Browser öffnen");
    QPushButton* find = button(this, "BtnHilfeSuchen", "Suchen");

    auto* bar = new QHBoxLayout;
    for (QPushButton* b : {back_, forward_, home, printButton})
        bar->addWidget(b);
    bar->addStretch(1);
    bar->addWidget(browserButton);

    auto* side = new QWidget(this);
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    sideLayout->addWidget(new QLabel(QString::fromUtf8("Suchen in der Hilfe:"), side));
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(searchText_, 1);
    searchRow->addWidget(find);
    sideLayout->addLayout(searchRow);
    sideLayout->addWidget(results_, 1);

    auto* split = new QSplitter(this);
    split->addWidget(side);
    split->addWidget(browser_);
    // On resizing, the browser (index 1) takes the extra width; 220 and 680 are the starting
    // widths.
    split->setStretchFactor(1, 1);
    split->setSizes({220, 680});

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(split, 1);
    resize(960, 720);

    connect(back_, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward_, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    connect(home, &QPushButton::clicked, this, [this] { browser_->setSource(startPage_); });
    connect(printButton, &QPushButton::clicked, this, [this] { print(); });
    connect(browserButton, &QPushButton::clicked, this, [this] { openInBrowser(); });
    connect(find, &QPushButton::clicked, this, [this] { runSearch(); });
    connect(searchText_, &QLineEdit::returnPressed, this, [this] { runSearch(); });
    // Activation (Enter or double-click) and a single click both open the result in that row.
    connect(results_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { openResult(results_->row(item)); });
    connect(results_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { openResult(results_->row(item)); });
    // Keeps back and forward enabled only when there is history; the call at the end covers the
    // empty start.
    connect(browser_, &QTextBrowser::historyChanged, this, [this] { updateButtons(); });
    // Escape closes the window.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
    updateButtons();
}

void HelpWindow::showGuide(const std::string& startPage, const std::string& location) {
    // Made absolute so that two spellings of the same file compare equal with startPage_.
    const QUrl start = QUrl::fromLocalFile(QFileInfo(q(startPage)).absoluteFilePath());
    // Only a new start page empties the index and the history; the same guide keeps its back and
    // forward steps.
    if (start != startPage_) {
        startPage_ = start;
        index_.clear();
        browser_->setSource(start);
        // Cleared after loading, so Back cannot return into the previous guide.
        browser_->clearHistory();
    }
    QUrl target = start;
    // For "klassen.html#klassen", hash is 12: "klassen.html" is resolved against the start page's
    // folder and "klassen" becomes the fragment. Without a '#', left(-1) keeps the whole string
    // and no fragment is set.
    if (!location.empty()) {
        const QString place = q(location);
        const int hash = place.indexOf('#');
        target = start.resolved(QUrl(place.left(hash)));
        if (hash >= 0) target.setFragment(place.mid(hash + 1));
    }
    browser_->setSource(target);
    // Over a modal dialog the help window is modal too, or the dialog would keep it from the mouse.
    const QWidget* modal = QApplication::activeModalWidget();
    const Qt::WindowModality wanted = modal && modal != this ? Qt::ApplicationModal : Qt::NonModal;
    // The modality is changed while the window is hidden, because Qt applies it only when a window
    // is shown.
    if (windowModality() != wanted) {
        hide();
        setWindowModality(wanted);
    }
    show();
    raise();
    activateWindow();
}

QString HelpWindow::shownPlace() const {
    const QUrl source = browser_->source();
    // Only the file name is returned, without its folder.
    QString place = source.fileName();
    if (source.hasFragment()) place += "#" + source.fragment();
    return place;
}

// Every page of the guide: the start page and the pages in the folder beside it.
void HelpWindow::buildIndex() {
    index_.clear();
    const QFileInfo start(startPage_.toLocalFile());
    // The start page goes first so it leads the index. The contains() check keeps the directory
    // walk from adding it a second time.
    QStringList files{start.absoluteFilePath()};
    // Walks subfolders too.
    QDirIterator pages(start.absolutePath(), {"*.html", "*.htm"}, QDir::Files, QDirIterator::Subdirectories);
    while (pages.hasNext()) {
        const QString file = pages.next();
        if (!files.contains(file)) files << file;
    }
    for (const QString& file : files) {
        QFile in(file);
        // A file that cannot be opened is left out of the index.
        if (!in.open(QIODevice::ReadOnly)) continue;
        QTextDocument document;
        document.setHtml(QString::fromUtf8(in.readAll()));
        QString title = document.metaInformation(QTextDocument::DocumentTitle);
        // Every page is titled "Kielwasser-Hilfe – <page>": the list shows the page's part.
        const QString prefix = QString::fromUtf8("Kielwasser-Hilfe – ");
        // A title that is only the prefix stays as it is.
        if (title.startsWith(prefix) && title.size() > prefix.size()) title = title.mid(prefix.size());
        // With no title, the file name without its extensions is used: "klassen.html" gives
        // "klassen".
        if (title.isEmpty()) title = QFileInfo(file).completeBaseName();
        // The text is stored in lower case so that search matches words without regard to case.
        index_.push_back({QUrl::fromLocalFile(file), title, document.toPlainText().toLower()});
    }
}

QStringList HelpWindow::search(const QString& text) {
    // Built on first use. If no page could be read, the index stays empty and is built again on
    // the next search.
    if (index_.empty()) buildIndex();
    // Blank runs are dropped, so "  start  boot " gives the two words "start" and "boot".
    const QStringList words = text.toLower().split(' ', Qt::SkipEmptyParts);
    struct Hit {
        const GuidePage* page;
        qsizetype count;
    };
    std::vector<Hit> hits;
    if (!words.isEmpty()) {
        for (const GuidePage& page : index_) {
            qsizetype count = 0;
            bool all = true;
            for (const QString& word : words) {
                // Counts substrings, so "boot" also counts inside "boote". For "start boot" on a
                // page with 2 and 3 hits, count is 5. A page that lacks either word is dropped,
                // whatever its other count.
                const qsizetype n = page.words.count(word);
                all = all && n > 0;
                count += n;
            }
            if (all) hits.push_back({&page, count});
        }
    }
    // The stable sort keeps index order (start page first) among pages with equal counts.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.count > b.count; });
    QStringList titles;
    // Refilled in the same order as titles, so list row n opens resultUrls_[n].
    resultUrls_.clear();
    for (const Hit& hit : hits) {
        titles << hit.page->title;
        resultUrls_.push_back(hit.page->url);
    }
    // Only the first word is marked when a result is opened.
    searchedWord_ = words.isEmpty() ? QString() : words.first();
    return titles;
}

void HelpWindow::runSearch() {
    const QStringList titles = search(searchText_->text());
    results_->clear();
    results_->addItems(titles);
    // A non-blank search with no hits shows a row with no flags, so it cannot be selected.
    if (titles.isEmpty() && !searchText_->text().trimmed().isEmpty()) {
        auto* none = new QListWidgetItem(QString::fromUtf8("Nichts gefunden."), results_);
        none->setFlags(Qt::NoItemFlags);
    }
}

// A page found: shown with the first place of the word searched for marked.
void HelpWindow::openResult(int row) {
    // The "Nichts gefunden." row is row 0 while resultUrls_ is empty, so it is rejected here.
    if (row < 0 || row >= int(resultUrls_.size())) return;
    browser_->setSource(resultUrls_[std::size_t(row)]);
    // find() searches forward from the cursor, so starting at the top marks the first place of the
    // word.
    browser_->moveCursor(QTextCursor::Start);
    if (!searchedWord_.isEmpty()) browser_->find(searchedWord_);
}

void HelpWindow::print() {
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QString::fromUtf8("Hilfe drucken"));
    // Prints only the page now shown.
    if (dialog.exec() == QDialog::Accepted) browser_->document()->print(&printer);
}

void HelpWindow::openInBrowser() {
    QUrl page = browser_->source();
    // A page that is not a local file falls back to the start page.
    if (!page.isLocalFile()) page = startPage_;
    model_.openHelpInViewer(s(page.toLocalFile()));
}

void HelpWindow::updateButtons() {
    back_->setEnabled(browser_->isBackwardAvailable());
    forward_->setEnabled(browser_->isForwardAvailable());
}

} // namespace kw::ui
