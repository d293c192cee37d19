/*
 * Shows open, save and folder dialogs over the active window. Each request's start folder and file
 * name are joined into a start path. The program's "|" filter is rewritten into Qt's ";;" form. A
 * chosen path is returned with the platform's separators, and an empty result (the dialog was
 * cancelled) becomes nullopt.
 */
#include "ui/QtFileDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QRegularExpression>

namespace kw::ui {

namespace {

std::optional<std::string> result(const QString& path) {
    // The Qt dialogs return an empty string when cancelled, so empty means that nothing was
    // chosen.
    if (path.isEmpty()) return std::nullopt;
    return QDir::toNativeSeparators(path).toStdString();
}

QString startPath(const platform::FileDialogRequest& request) {
    QString start = QString::fromStdString(request.startFolder);
    // Without a file name the dialog opens in the folder itself. With one, folder "dir" and name
    // "a.txt" give "dir/a.txt", and that name is preselected.
    if (!request.fileName.empty()) start = QDir(start).filePath(QString::fromStdString(request.fileName));
    return start;
}

} // namespace

QString QtFileDialogs::qtFilter(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split('|');
    QStringList filters;
    // Reads the parts in pairs; a last description that has no pattern part is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        // The description's own "(...)" is only for the eye; the pattern part is what counts.
        description.remove(QRegularExpression(R"(\s*\([^()]*\)\s*$)"));
        // For example, "*.txt;*.csv" becomes "*.txt *.csv", which gives "Text (*.txt *.csv)".
        const QString patterns = parts[i + 1].split(';', Qt::SkipEmptyParts).join(' ').trimmed();
        filters << description + " (" + patterns + ")";
    }
    return filters.join(";;");
}

std::optional<std::string> QtFileDialogs::openFile(const platform::FileDialogRequest& request) {
    return result(QFileDialog::getOpenFileName(QApplication::activeWindow(),
                                               QString::fromStdString(request.title), startPath(request),
                                               qtFilter(request.filter)));
}

std::optional<std::string> QtFileDialogs::saveFile(const platform::FileDialogRequest& request) {
    // A dialog object is used instead of the static call because the default suffix and the
    // overwrite option have to be set on it.
    QFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(request.title),
                       startPath(request), qtFilter(request.filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));
    // The flag is inverted: the confirmation is switched off only when the request does not ask
    // for it.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return result(dialog.selectedFiles().front());
}

std::optional<std::string> QtFileDialogs::chooseFolder(const std::string& title,
                                                       const std::string& startFolder) {
    return result(QFileDialog::getExistingDirectory(
        QApplication::activeWindow(), QString::fromStdString(title), QString::fromStdString(startFolder)));
}

} // namespace kw::ui
