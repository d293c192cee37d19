#pragma once

#include "platform/Platform.h"

#include <map>
#include <ostream>

namespace kw::platform {

// Messages for a headless run: each box is written as one block "Kind: text" with "\r" as a line
// break. A question is answered with the button that lets the operation go on (Yes, else OK), and
// the answer is written too.
class ConsoleMessageBox : public MessageBox {
public:
    explicit ConsoleMessageBox(std::ostream& out) : out_(out) {}
    Answer show(MsgKind kind, const std::string& text, Buttons buttons) override;
    int count() const { return count_; }

    // A question whose Yes would stop the operation ("... abbrechen?"): it gets this answer instead.
    void answerQuestion(std::string text, Answer answer) { answers_[std::move(text)] = answer; }

private:
    std::ostream& out_;
    int count_ = 0;
    std::map<std::string, Answer> answers_;
};

// No dialogs in a headless run: every file or folder dialog counts as cancelled.
class NoFileDialogs : public FileDialogs {
public:
    std::optional<std::string> openFile(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::string> saveFile(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::string> chooseFolder(const std::string&, const std::string&) override {
        return std::nullopt;
    }
};

class NoDesktop : public Desktop {
public:
    bool openWithViewer(const std::string&) override { return false; }
    bool openInTextEditor(const std::string&) override { return false; }
    bool printerSetup() override { return false; }
    void beginBusy() override {}
    void endBusy() override {}
};

} // namespace kw::platform
