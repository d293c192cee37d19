#pragma once

#include "platform/Platform.h"

#include <map>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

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

    // Messages of this kind are kept back instead of written (a question is answered all the same):
    // a verb holds the report of its success until its work is saved, and drops it when the save
    // fails.
    void hold(MsgKind kind) { held_.insert(kind); }
    // Every text written from now on has `from` replaced by `to`: a verb that works under a temporary
    // name has its messages name the file asked for.
    void rename(std::string from, std::string to) { renames_.emplace_back(std::move(from), std::move(to)); }
    // Writes the messages kept back, in their order, and holds no more.
    void releaseHeld();
    // Forgets the messages kept back, and holds no more.
    void dropHeld();

private:
    void write(MsgKind kind, const std::string& text, Buttons buttons, Answer answer);

    std::ostream& out_;
    int count_ = 0;
    std::map<std::string, Answer> answers_;
    struct Kept {
        MsgKind kind;
        std::string text;
        Buttons buttons;
        Answer answer;
    };
    std::set<MsgKind> held_;
    std::vector<Kept> kept_;
    std::vector<std::pair<std::string, std::string>> renames_;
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
