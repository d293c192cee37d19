#pragma once

#include "page/Control.h"

#include <string>

namespace kw::page {

// A command of a menu or tool bar: caption (with "&" before the accelerator letter), shortcut
// ("Ctrl+N"), and a hint "short|long" whose long part the status bar shows.
class Command : public Control {
public:
    Command(std::string name, const std::string& caption, std::string shortcut = {}, std::string hint = {})
        : Control(std::move(name)), shortcut_(std::move(shortcut)), hint_(std::move(hint)) {
        setCaption(caption);
    }

    const std::string& shortcut() const { return shortcut_; }
    const std::string& hint() const { return hint_; }
    void setHint(std::string hint) {
        if (hint == hint_) return;
        hint_ = std::move(hint);
        changed();
    }

    std::function<void()> OnExecute;

    // The operator chose the command (the view calls this; a disabled command does nothing).
    void execute() {
        if (enabled()) fire(OnExecute);
    }

private:
    std::string shortcut_;
    std::string hint_;
};

} // namespace kw::page
