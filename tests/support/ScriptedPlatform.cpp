/*
 * Implements the scripted test doubles declared in the header: a message box that checks each
 * shown message against a queue of expected ones, file dialogs that answer from a queue, a
 * temporary folder, and an idle second process, plus small path helpers. Each message and dialog
 * request is recorded before it is answered, so tests can inspect it even when the answer fails
 * the test. Mismatches are reported through gtest's non-fatal ADD_FAILURE and EXPECT macros, so
 * the running test carries on.
 */
#include "support/ScriptedPlatform.h"
#include "util/FilePaths.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <random>

namespace kw::test {

using platform::Answer;
using platform::Buttons;
using platform::MsgKind;

namespace {
// A pattern ending in '*' matches by prefix. For "Abc*" (size 4), the first 3 characters of the
// text are compared with "Abc". A lone "*" compares nothing and matches any text. Any other
// pattern must equal the text exactly.
bool textMatches(const std::string& pattern, const std::string& text) {
    if (!pattern.empty() && pattern.back() == '*')
        return text.compare(0, pattern.size() - 1, pattern, 0, pattern.size() - 1) == 0;
    return pattern == text;
}
} // namespace

// Each expectation still queued when the box is destroyed was never shown, and is reported as a
// separate failure.
ScriptedMessageBox::~ScriptedMessageBox() {
    for (const auto& e : expected_)
        ADD_FAILURE() << "Expected message was never shown: " << platform::kindName(e.kind) << ": " << e.text;
}

ScriptedMessageBox& ScriptedMessageBox::expect(MsgKind kind, std::string text, Answer answer) {
    expected_.push_back({kind, std::move(text), answer});
    return *this;
}

// The expected queue comes before allowAll. The expected answer is returned even when the kind or
// text did not match.
Answer ScriptedMessageBox::show(MsgKind kind, const std::string& text, Buttons buttons) {
    shown_.push_back({kind, text, buttons});
    if (!expected_.empty()) {
        Expected e = expected_.front();
        expected_.pop_front();
        EXPECT_EQ(platform::kindName(e.kind), std::string(platform::kindName(kind)))
            << "for message: " << text;
        EXPECT_TRUE(textMatches(e.text, text))
            << "expected message: " << e.text << "\n   shown message: " << text;
        return e.answer;
    }
    if (allowAll_) return *allowAll_;
    // With nothing expected and no allowAll, the test fails, and an Ok-only box answers Ok while
    // every other box answers Cancel.
    ADD_FAILURE() << "Unexpected message: " << platform::kindName(kind) << ": " << text;
    return buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
}

// A queued nullopt also cancels. An empty queue cancels silently after cancelAll(), and otherwise
// fails the test.
std::optional<std::string> ScriptedFileDialogs::next() {
    if (answers_.empty()) {
        if (cancelAll_) return std::nullopt;
        ADD_FAILURE() << "A file dialog was opened but no answer was queued";
        return std::nullopt;
    }
    auto answer = answers_.front();
    answers_.pop_front();
    return answer;
}

std::optional<std::string> ScriptedFileDialogs::openFile(const platform::FileDialogRequest& request) {
    requests_.push_back(request);
    return next();
}

std::optional<std::string> ScriptedFileDialogs::saveFile(const platform::FileDialogRequest& request) {
    requests_.push_back(request);
    return next();
}

std::optional<std::string> ScriptedFileDialogs::chooseFolder(const std::string& title,
                                                             const std::string& startFolder) {
    // Only the title and start folder are filled in, so requests() also covers folder choices.
    platform::FileDialogRequest request;
    request.title = title;
    request.startFolder = startFolder;
    requests_.push_back(request);
    return next();
}

TempDir::TempDir() {
    // The static counter keeps names distinct within one process and the random number keeps them
    // distinct across processes. When create_directory returns false because the name exists, the
    // loop retries with a new name.
    static std::atomic<unsigned> counter{0};
    std::random_device rd;
    auto base = std::filesystem::temp_directory_path();
    for (;;) {
        auto candidate = base / ("kwtest-" + std::to_string(rd()) + "-" + std::to_string(counter++));
        if (std::filesystem::create_directory(candidate)) {
            path_ = util::textOf(candidate);
            break;
        }
    }
}

TempDir::~TempDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(util::pathOf(path_), ec);
}

std::string TempDir::file(const std::string& name) const {
    return util::textOf(util::pathOf(path_) / util::pathOf(name));
}

RunningProcess::RunningProcess() {
#ifdef _WIN32
    // The system's command interpreter, started suspended: it runs (has no exit code) until ended.
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    wchar_t command[] = L"cmd.exe";
    if (::CreateProcessW(nullptr, command, nullptr, nullptr, FALSE, CREATE_SUSPENDED | CREATE_NO_WINDOW,
                         nullptr, nullptr, &startup, &info)) {
        ::CloseHandle(info.hThread);
        handle_ = info.hProcess;
        pid_ = static_cast<int>(info.dwProcessId);
    }
#else
    const pid_t child = ::fork();
    // The child waits in pause() forever, so it runs until it is killed. A failed fork (-1) leaves
    // pid_ at 0.
    if (child == 0) {
        for (;;)
            ::pause();
    }
    pid_ = child > 0 ? static_cast<int>(child) : 0;
#endif
    if (pid_ <= 0) ADD_FAILURE() << "no second process could be started";
}

void RunningProcess::end() {
#ifdef _WIN32
    if (!handle_) return;
    ::TerminateProcess(static_cast<HANDLE>(handle_), 1);
    ::WaitForSingleObject(static_cast<HANDLE>(handle_), INFINITE);
    ::CloseHandle(static_cast<HANDLE>(handle_));
    handle_ = nullptr;
#else
    // ended_ makes a second call, such as the destructor after an explicit end(), do nothing.
    // waitpid reaps the child, so its id no longer names a running process.
    if (pid_ <= 0 || ended_) return;
    ::kill(static_cast<pid_t>(pid_), SIGKILL);
    ::waitpid(static_cast<pid_t>(pid_), nullptr, 0);
    ended_ = true;
#endif
}

std::string driveLetterOf(const std::string& path) {
#ifdef _WIN32
    // "C:\\data" gives "C".
    if (path.size() >= 2 && path[1] == ':') return path.substr(0, 1);
#endif
    (void)path;
    return {};
}

std::string dataFile(const std::string& relative) {
    return (std::filesystem::path(KW_TEST_DATA_DIR) / relative).string();
}

} // namespace kw::test
