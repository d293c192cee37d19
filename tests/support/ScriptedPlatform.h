#pragma once

#include "platform/Platform.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace kw::test {

// One message box the code under test showed.
struct ShownMessage {
    platform::MsgKind kind;
    std::string text;
    platform::Buttons buttons;
};

// A message box for tests: every message must be expected. expect() queues the text (or a prefix
// ending in "*") and the answer; a message nobody expected, or one that differs from the next
// expected one, fails the running test. Unanswered expectations fail the test at destruction.
class ScriptedMessageBox : public platform::MessageBox {
public:
    ~ScriptedMessageBox() override;
    platform::Answer show(platform::MsgKind kind, const std::string& text,
                          platform::Buttons buttons) override;

    ScriptedMessageBox& expect(platform::MsgKind kind, std::string text,
                               platform::Answer answer = platform::Answer::Ok);
    // Lets any message through, answering with the given button; for tests that check the outcome
    // rather than the dialogue.
    void allowAll(platform::Answer answer) { allowAll_ = answer; }

    const std::vector<ShownMessage>& shown() const { return shown_; }
    bool allExpectedShown() const { return expected_.empty(); }
    void clear() {
        shown_.clear();
        expected_.clear();
    }

private:
    struct Expected {
        platform::MsgKind kind;
        std::string text;
        platform::Answer answer;
    };
    std::deque<Expected> expected_;
    std::vector<ShownMessage> shown_;
    std::optional<platform::Answer> allowAll_;
};

// File dialogs for tests: each dialog takes the next queued answer (a path, or nullopt for cancel).
class ScriptedFileDialogs : public platform::FileDialogs {
public:
    std::optional<std::string> openFile(const platform::FileDialogRequest& request) override;
    std::optional<std::string> saveFile(const platform::FileDialogRequest& request) override;
    std::optional<std::string> chooseFolder(const std::string& title,
                                            const std::string& startFolder) override;

    void queue(std::optional<std::string> answer) { answers_.push_back(std::move(answer)); }
    // Every dialog without a queued answer is cancelled instead of failing the test.
    void cancelAll() { cancelAll_ = true; }
    const std::vector<platform::FileDialogRequest>& requests() const { return requests_; }

private:
    std::optional<std::string> next();
    std::deque<std::optional<std::string>> answers_;
    std::vector<platform::FileDialogRequest> requests_;
    bool cancelAll_ = false;
};

class ScriptedDesktop : public platform::Desktop {
public:
    bool openWithViewer(const std::string& path) override {
        viewed.push_back(path);
        return viewerWorks;
    }
    bool openInTextEditor(const std::string& path) override {
        edited.push_back(path);
        return true;
    }
    bool printerSetup() override {
        ++printerSetups;
        return true;
    }
    void beginBusy() override {
        ++busyDepth;
        ++busyCount;
    }
    void endBusy() override { --busyDepth; }

    std::vector<std::string> viewed, edited;
    bool viewerWorks = true;
    int printerSetups = 0;
    int busyDepth = 0;
    int busyCount = 0;
};

class FixedClock : public platform::Clock {
public:
    platform::DateTime now() const override { return time; }
    platform::DateTime time{2026, 6, 14, 15, 30, 0};
};

// All four together, ready to hand to the code under test as a platform::Platform.
struct ScriptedPlatform {
    ScriptedMessageBox messages;
    ScriptedFileDialogs files;
    ScriptedDesktop desktop;
    FixedClock clock;
    platform::Platform platform{messages, files, desktop, clock};
};

// A fresh, empty folder under the system's temporary folder, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    // path() + separator + name
    std::string file(const std::string& name) const;

private:
    std::string path_;
};

// Another process of this machine that runs while the object lives (a child that waits doing
// nothing), and afterwards has ended: for the locks of running and of ended programs.
class RunningProcess {
public:
    RunningProcess();
    ~RunningProcess() { end(); }
    RunningProcess(const RunningProcess&) = delete;
    RunningProcess& operator=(const RunningProcess&) = delete;
    int pid() const { return pid_; }
    // Ends it and waits until it is gone (its id then names no running process).
    void end();

private:
    int pid_ = 0;
    void* handle_ = nullptr; // Windows: the process
    bool ended_ = false;
};

// The separator the program puts at the end of a folder name, and the drive letter of a path ("" on
// systems without drives): what tests of folder names expect on this system.
#ifdef _WIN32
inline const std::string kFolderSeparator = "\\";
#else
inline const std::string kFolderSeparator = "/";
#endif
std::string driveLetterOf(const std::string& path);

// Path of a fixture file under tests/data.
std::string dataFile(const std::string& relative);

} // namespace kw::test
