#include "ui/GermanDialogs.h"

#include "shell/ProgramFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace kw::ui {

QStringList GermanDialogs::folders() {
    const QDir program(QCoreApplication::applicationDirPath());
    return {program.filePath("translations"),
            // an installation brings them along with its other files ("/usr/share/kielwasser/")
            QDir::cleanPath(program.filePath(QString::fromUtf8(shell::kInstalledDataFolder) + "/translations")),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
}

bool GermanDialogs::install(QCoreApplication& app) {
    // "qtbase" holds the dialogs and buttons of the widgets and print support.
    for (const QString& folder : folders()) {
        auto* translator = new QTranslator(&app);
        if (translator->load(QStringLiteral("qtbase_de"), folder)) {
            QCoreApplication::installTranslator(translator);
            return true;
        }
        delete translator;
    }
    return false;
}

} // namespace kw::ui
