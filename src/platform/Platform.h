#pragma once

#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBox.h"

namespace kw::platform {

// Everything the behaviour needs from the outside world, handed to the classes that need it.
// The desktop program fills it with Qt implementations, the command-line tool with console ones,
// the tests with scripted ones.
struct Platform {
    MessageBox& messages;
    FileDialogs& files;
    Desktop& desktop;
    const Clock& clock;
};

} // namespace kw::platform
