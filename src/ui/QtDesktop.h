#pragma once

#include "platform/Desktop.h"

#include <QPrinter>

#include <functional>
#include <string>

namespace kw::ui {

// The desktop: the system's viewers, the printer the lists go to, the busy cursor.
class QtDesktop : public platform::Desktop {
public:
    bool openWithViewer(const std::string& path) override;
    bool openInTextEditor(const std::string& path) override;
    bool printerSetup() override;
    void beginBusy() override;
    void endBusy() override;

    // The printer chosen in the printer set-up, for printing the lists.
    QPrinter& printer() { return printer_; }

    // A viewer's launcher still running when openWithViewer() returned that then fails within
    // a few seconds (the viewer it started gave up at once): the file it was to show.
    std::function<void(const std::string& path)> OnViewerFailed;

private:
    QPrinter printer_;
};

} // namespace kw::ui
