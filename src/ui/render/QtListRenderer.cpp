#include "ui/render/QtListRenderer.h"

#include "ui/render/DocumentPainter.h"

#include <QGuiApplication>

namespace kw::ui {

namespace {
int gArgc = 1;
char gProgramName[] = "kielwasser-cli";
char* gArgv[] = {gProgramName, nullptr};
} // namespace

QtListRenderer::QtListRenderer() = default;
QtListRenderer::~QtListRenderer() = default;

void QtListRenderer::ensureApplication() {
    if (QGuiApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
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
