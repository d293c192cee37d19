#include "ui/render/QtListRenderer.h"

#include "platform/SharedLibrary.h"
#include "ui/render/DocumentPainter.h"

#include <QDir>
#include <QGuiApplication>

namespace kw::ui {

namespace {
int gArgc = 1;
char gProgramName[] = "kielwasser-cli";
char* gArgv[] = {gProgramName, nullptr};
} // namespace

QtListRenderer::QtListRenderer() = default;
QtListRenderer::~QtListRenderer() = default;

// Qt's note about a missing runtime folder says nothing to the user of a command-line tool.
static void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && message.startsWith(QStringLiteral("QStandardPaths:"))) return;
    qt_message_output(type, context, message);
}

void QtListRenderer::ensureApplication() {
    if (QGuiApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Where the offscreen platform has no font configuration of the system (Windows), it reads the
    // fonts of one folder, by default below Qt's own files, and says on the console that there is
    // none: it takes the fonts the program brings along beside it.
    const std::string program = platform::programFolder();
    const QString fonts = QDir(QString::fromStdString(program)).filePath(QStringLiteral("fonts"));
    if (!program.empty() && qEnvironmentVariableIsEmpty("QT_QPA_FONTDIR") && QDir(fonts).exists())
        qputenv("QT_QPA_FONTDIR", QDir::toNativeSeparators(fonts).toLocal8Bit());
    qInstallMessageHandler(quietHandler);
    app_ = std::make_unique<QGuiApplication>(gArgc, gArgv);
}

const lists::FontMetrics& QtListRenderer::metrics() {
    ensureApplication();
    if (!metrics_) metrics_ = std::make_unique<QtFontMetrics>();
    return *metrics_;
}

bool QtListRenderer::writePdf(const lists::Document& document, const std::string& path, std::string& error) {
    ensureApplication();
    QString message;
    const bool written = ui::writePdf(document, QString::fromStdString(path), message);
    error = message.toStdString();
    return written;
}

} // namespace kw::ui
