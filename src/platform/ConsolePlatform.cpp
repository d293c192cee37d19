#include "platform/ConsolePlatform.h"

namespace kw::platform {

namespace {
std::string withLineBreaks(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        out += (c == '\r') ? '\n' : c;
    return out;
}

Answer answerThatGoesOn(Buttons buttons) {
    switch (buttons) {
    case Buttons::YesNo:
    case Buttons::YesNoCancel:
        return Answer::Yes;
    case Buttons::Ok:
    case Buttons::OkCancel:
        return Answer::Ok;
    }
    return Answer::Ok;
}
} // namespace

Answer ConsoleMessageBox::show(MsgKind kind, const std::string& text, Buttons buttons) {
    ++count_;
    out_ << kindName(kind) << ": " << withLineBreaks(text) << '\n';
    const auto preset = answers_.find(text);
    Answer answer = preset != answers_.end() ? preset->second : answerThatGoesOn(buttons);
    if (buttons != Buttons::Ok) out_ << "Answer: " << answerName(answer) << '\n';
    out_.flush();
    return answer;
}

} // namespace kw::platform
