// The desktop program takes the user's folders from Qt, kielwasser-cli from the environment: both
// must name the same folders, or the two programs would use different settings files.

#include "shell/ProgramFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTest>

#include <cstdlib>

class UserFoldersTest : public QObject {
    Q_OBJECT

private slots:
    void qtAndTheCommandLineToolFindTheSameFolders() {
        QCoreApplication::setApplicationName("Kielwasser");
#ifdef _WIN32
        // Windows: Qt asks for the user's known folders, which LOCALAPPDATA and APPDATA name.
        const kw::shell::UserFolders own = kw::shell::UserFolders::fromEnvironment();
        QCOMPARE(QString::fromStdString(own.config),
                 QDir::toNativeSeparators(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + "/"));
        QCOMPARE(QString::fromStdString(own.data),
                 QDir::toNativeSeparators(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/"));
#else
        const struct {
            const char* configHome;
            const char* dataHome;
        } cases[] = {{nullptr, nullptr}, {"/tmp/kw-xdg/conf", "/tmp/kw-xdg/data"}};
        for (const auto& c : cases) {
            ::setenv("HOME", "/tmp/kw-home", 1);
            for (const auto& [name, value] : {std::pair{"XDG_CONFIG_HOME", c.configHome},
                                              std::pair{"XDG_DATA_HOME", c.dataHome}}) {
                if (value)
                    ::setenv(name, value, 1);
                else
                    ::unsetenv(name);
            }
            const kw::shell::UserFolders own = kw::shell::UserFolders::fromEnvironment();
            QCOMPARE(QString::fromStdString(own.config),
                     QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + "/");
            QCOMPARE(QString::fromStdString(own.data),
                     QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/");
        }
#endif
    }
};

QTEST_GUILESS_MAIN(UserFoldersTest)
#include "UserFoldersTest.moc"
