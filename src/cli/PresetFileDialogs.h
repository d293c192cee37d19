#pragma once

#include "platform/FileDialogs.h"

#include <deque>
#include <optional>
#include <string>

namespace kw::cli {

// File dialogs of a headless run: each dialog takes the next path the verb put in beforehand (the
// path from the command line); a dialog without one counts as cancelled.
class PresetFileDialogs : public platform::FileDialogs {
public:
    void preset(std::string path) { answers_.push_back(std::move(path)); }

    std::optional<std::string> openFile(const platform::FileDialogRequest&) override { return next(); }
    std::optional<std::string> saveFile(const platform::FileDialogRequest&) override { return next(); }
    std::optional<std::string> chooseFolder(const std::string&, const std::string&) override {
        return next();
    }

private:
    std::optional<std::string> next() {
        if (answers_.empty()) return std::nullopt;
        std::string answer = std::move(answers_.front());
        answers_.pop_front();
        return answer;
    }
    std::deque<std::string> answers_;
};

} // namespace kw::cli
