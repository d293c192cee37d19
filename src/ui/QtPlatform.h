#pragma once

#include "platform/Clock.h"
#include "platform/Platform.h"
#include "ui/QtDesktop.h"
#include "ui/QtFileDialogs.h"
#include "ui/QtMessageBox.h"

namespace kw::ui {

// The outside world of the desktop program, ready to hand to the page models.
struct QtPlatform {
    QtMessageBox messages;
    QtFileDialogs files;
    QtDesktop desktop;
    platform::SystemClock clock;
    platform::Platform platform{messages, files, desktop, clock};
};

} // namespace kw::ui
