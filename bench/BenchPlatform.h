#pragma once

// Platform stand-ins for the benchmarks: every message is accepted and counted, no dialog is
// shown, the desktop does nothing and the clock stands still.

#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBox.h"

#include <optional>
#include <string>

namespace kw::bench {

// Accepts every message; the benchmark runs show none.
class SilentMessages : public platform::MessageBox {
public:
    platform::Answer show(platform::MsgKind, const std::string&, platform::Buttons) override {
        ++shown;
        return platform::Answer::Ok;
    }
    int shown = 0;
};

class NoDesktop : public platform::Desktop {
public:
    bool openWithViewer(const std::string&) override { return true; }
    bool openInTextEditor(const std::string&) override { return true; }
    bool printerSetup() override { return true; }
    void beginBusy() override {}
    void endBusy() override {}
};

class NoFiles : public platform::FileDialogs {
public:
    std::optional<std::string> openFile(const platform::FileDialogRequest&) override { return {}; }
    std::optional<std::string> saveFile(const platform::FileDialogRequest&) override { return {}; }
    std::optional<std::string> chooseFolder(const std::string&, const std::string&) override { return {}; }
};

class FixedClock : public platform::Clock {
public:
    platform::DateTime now() const override { return {2026, 6, 14, 12, 0, 0}; }
};

} // namespace kw::bench
