#include "ui/GermanDialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace kw::ui {

QStringList GermanDialogs::folders() {
    return {QDir(QCoreApplication::applicationDirPath()).filePath("translations"),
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
