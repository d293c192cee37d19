/*
 * Answers message boxes without a screen: a preset for the exact text, else the continuing button.
 * The box is written, or kept back while its kind is held. Writing applies the renames in order
 * and turns carriage returns into line breaks.
 */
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
    // Reached only for a Buttons value outside the listed cases.
    return Answer::Ok;
}
} // namespace

Answer ConsoleMessageBox::show(MsgKind kind, const std::string& text, Buttons buttons) {
    // Counts every box, held or preset ones too.
    ++count_;
    const auto preset = answers_.find(text);
    Answer answer = preset != answers_.end() ? preset->second : answerThatGoesOn(buttons);
    if (held_.count(kind))
        kept_.push_back({kind, text, buttons, answer});
    else
        write(kind, text, buttons, answer);
    return answer;
}

void ConsoleMessageBox::write(MsgKind kind, const std::string& text, Buttons buttons, Answer answer) {
    std::string shown = text;
    for (const auto& [from, to] : renames_)
        for (std::size_t at = shown.find(from); !from.empty() && at != std::string::npos;
             at = shown.find(from, at + to.size()))
            shown.replace(at, from.size(), to);
    out_ << kindName(kind) << ": " << withLineBreaks(shown) << '\n';
    // An OK-only box offers no choice, so no answer line is written.
    if (buttons != Buttons::Ok) out_ << "Answer: " << answerName(answer) << '\n';
    out_.flush();
}

void ConsoleMessageBox::releaseHeld() {
    held_.clear();
    for (const Kept& k : kept_)
        write(k.kind, k.text, k.buttons, k.answer);
    kept_.clear();
}

void ConsoleMessageBox::dropHeld() {
    held_.clear();
    kept_.clear();
}

} // namespace kw::platform
