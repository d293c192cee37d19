#pragma once

#include <string>

namespace kw::platform {

// The four kinds of message box the program shows.
enum class MsgKind { Warning, Error, Information, Confirmation };

// The button sets a message box can offer.
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };

// The button the operator pressed.
enum class Answer { Ok, Cancel, Yes, No };

const char* kindName(MsgKind kind);
const char* answerName(Answer answer);

// Shows a modal message and waits for the operator's answer. A "\r" inside a text is a line break.
class MessageBox {
public:
    virtual ~MessageBox() = default;
    virtual Answer show(MsgKind kind, const std::string& text, Buttons buttons) = 0;

    // Shorthands for the common cases.
    void warning(const std::string& text) { show(MsgKind::Warning, text, Buttons::Ok); }
    void error(const std::string& text) { show(MsgKind::Error, text, Buttons::Ok); }
    void information(const std::string& text) { show(MsgKind::Information, text, Buttons::Ok); }
    Answer confirm(const std::string& text, Buttons buttons = Buttons::YesNo) {
        return show(MsgKind::Confirmation, text, buttons);
    }
};

} // namespace kw::platform
