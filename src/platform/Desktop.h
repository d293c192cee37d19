#pragma once

#include <string>

namespace kw::platform {

// What the program asks of the desktop it runs on.
class Desktop {
public:
    virtual ~Desktop() = default;
    // Hands a file to the system's viewer for its type; false when that could not be started.
    virtual bool openWithViewer(const std::string& path) = 0;
    // Opens a text file in the plain-text editor; false when that could not be started.
    virtual bool openInTextEditor(const std::string& path) = 0;
    // The system's printer set-up dialog; false when cancelled.
    virtual bool printerSetup() = 0;
    // Shows the busy cursor while long work runs; calls nest.
    virtual void beginBusy() = 0;
    virtual void endBusy() = 0;
};

// Shows the busy cursor for the life of the object, also when the work fails.
class BusyScope {
public:
    explicit BusyScope(Desktop& desktop) : desktop_(desktop) { desktop_.beginBusy(); }
    ~BusyScope() { desktop_.endBusy(); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    Desktop& desktop_;
};

} // namespace kw::platform
