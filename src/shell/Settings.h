#pragma once

#include "shell/ProgramFolders.h"
#include "shell/ProgramSettings.h"

#include <functional>
#include <vector>

namespace kw::shell {

// The program's folders and installation settings for one run: read from the settings INI file
// at start, written back at exit. Windows and files that keep something at exit (window
// positions, last folders, master files, grid layouts) register an exit step; the steps run in
// the order they were added, just before the settings INI file is written.
class Settings {
public:
    explicit Settings(ProgramFolders folders);

    ProgramFolders& folders() { return folders_; }
    const ProgramFolders& folders() const { return folders_; }
    ProgramSettings& values() { return values_; }
    const ProgramSettings& values() const { return values_; }

    void addExitStep(std::function<void(ProgramSettings&)> step);
    // Runs the exit steps and writes into the settings INI file what this run changed; false when
    // the file could not be written. The file is read again first, so keys written meanwhile by
    // other operations, or by another program, stay unless this run changed them too.
    bool saveAtExit();

private:
    ProgramFolders folders_;
    ProgramSettings values_;
    ProgramSettings atStart_; // as read from the file at start
    std::vector<std::function<void(ProgramSettings&)>> exitSteps_;
};

} // namespace kw::shell
