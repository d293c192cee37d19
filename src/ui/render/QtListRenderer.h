#pragma once

#include "lists/ListRenderer.h"
#include "ui/render/QtFontMetrics.h"

#include <memory>

class QGuiApplication;

namespace kw::ui {

// Lists measured and written with Qt. Without a running Qt application (the command-line tool) it
// starts one on the offscreen platform the first time it is needed.
class QtListRenderer : public lists::ListRenderer {
public:
    QtListRenderer();
    ~QtListRenderer() override;
    const lists::FontMetrics& metrics() override;
    bool writePdf(const lists::Document& document, const std::string& path, std::string& error) override;

private:
    void ensureApplication();
    std::unique_ptr<QGuiApplication> app_;
    std::unique_ptr<QtFontMetrics> metrics_;
};

} // namespace kw::ui
