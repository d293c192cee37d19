#include "shell/Settings.h"

#include "util/IniFile.h"

namespace kw::shell {

Settings::Settings(ProgramFolders folders)
    : folders_(std::move(folders)),
      values_(ProgramSettings::read(util::IniFile::load(folders_.settingsIniFile))) {}

void Settings::addExitStep(std::function<void(ProgramSettings&)> step) {
    exitSteps_.push_back(std::move(step));
}

bool Settings::saveAtExit() {
    for (const auto& step : exitSteps_)
        step(values_);
    util::IniFile ini = util::IniFile::load(folders_.settingsIniFile);
    values_.writeAtExit(ini);
    return ini.save(folders_.settingsIniFile);
}

} // namespace kw::shell
