#pragma once

#include <QString>

class QCoreApplication;

namespace kw::ui {

// Qt's own dialogs and buttons (file, print and message dialogs, "Cancel", "Look in") speak the
// language of the program: Qt's German translations are installed on the application. They are
// looked for beside the program first (a folder "translations"), then among the files an
// installation brings along, then where Qt keeps its own.
class GermanDialogs {
public:
    // Installs the translations on the application; false when none was found (the dialogs then
    // stay English, the program still runs).
    static bool install(QCoreApplication& app);
    // The folders searched, in order.
    static QStringList folders();
};

} // namespace kw::ui
