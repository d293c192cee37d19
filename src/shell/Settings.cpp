#include "shell/Settings.h"

#include "util/IniFile.h"

namespace kw::shell {

Settings::Settings(ProgramFolders folders)
    : folders_(std::move(folders)),
      values_(ProgramSettings::read(util::IniFile::load(folders_.settingsIniFile))), atStart_(values_) {}

void Settings::addExitStep(std::function<void(ProgramSettings&)> step) {
    exitSteps_.push_back(std::move(step));
}

bool Settings::saveAtExit() {
    for (const auto& step : exitSteps_)
        step(values_);
    util::IniFile ini = util::IniFile::load(folders_.settingsIniFile);
    values_.writeChanges(ini, atStart_);
    if (!ini.save(folders_.settingsIniFile)) return false;
    // A second save in this run writes only what changed after this one.
    atStart_ = values_;
    return true;
}

} // namespace kw::shell
