#pragma once

#include "platform/MessageBox.h"

namespace kw::ui {

// Message boxes on screen: icon by kind, German window titles and button captions, "\r" as a
// line break. The box belongs to the window that is active when it opens.
class QtMessageBox : public platform::MessageBox {
public:
    platform::Answer show(platform::MsgKind kind, const std::string& text,
                          platform::Buttons buttons) override;

    // A warning whose answer is a step of its own: a button with `proceed` as its caption and
    // "Abbrechen", which is also the default and what Escape gives. True when `proceed` was pressed.
    static bool warnBeforeStep(const std::string& text, const std::string& proceed);

    // The text as the box shows it: every "\r" (and "\r\n") a line break.
    static std::string displayText(const std::string& text);
};

} // namespace kw::ui
