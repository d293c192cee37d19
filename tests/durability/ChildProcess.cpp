/*
 * Runs a test program as a child process whose standard output goes to a pipe: on Windows through
 * CreateProcessW and an anonymous pipe, elsewhere through pipe, fork and execv. ChildProcess keeps
 * the reading end and a buffer of bytes not yet handed out, so readLine can return whole lines
 * that arrive across several reads. kill ends the child by force and then calls wait, which reaps
 * it and sets ended_; the destructor checks ended_ before it closes the handles. runProgram uses
 * the same start but also sends standard error to the pipe, reads until the pipe reports its end,
 * and only then waits for the exit status.
 */
#include "ChildProcess.h"

#ifdef _WIN32

#include "platform/WindowsPaths.h"

#include <chrono>
#include <thread>
#include <windows.h>

namespace kw::test {

namespace {

// One argument as the C runtime of the child splits its command line again: quoted, with the
// backslashes before a quote doubled.
void appendQuoted(std::wstring& line, const std::wstring& arg) {
    // A backslash is held back until the next character is known. Before a quote, each one is
    // doubled and one more is added to escape the quote. Anywhere else it is written as it stands.
    // For example, a\"b becomes "a\\\"b".
    line += L'"';
    std::size_t backslashes = 0;
    for (wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        line.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        line += c;
    }
    line.append(backslashes * 2, L'\\');
    line += L'"';
}

// Starts the program with its standard output (and with `bothOutputs` its standard error) on a new
// pipe; the process handle and the reading end, or false.
bool start(const std::vector<std::string>& argv, bool bothOutputs, HANDLE& process, HANDLE& readEnd,
           int& pid) {
    // The handles are inheritable so that the child, started with inheritance on, receives the
    // write end as its output.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE writeEnd = nullptr;
    // Only the write end is meant for the child. The reading end is made non-inheritable right
    // after creation, so it stays with this process.
    if (!::CreatePipe(&readEnd, &writeEnd, &inherit, 0)) return false;
    ::SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    std::wstring line;
    for (const std::string& a : argv) {
        if (!line.empty()) line += L' ';
        appendQuoted(line, platform::widePath(a));
    }
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
    si.hStdOutput = writeEnd;
    si.hStdError = bothOutputs ? writeEnd : ::GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION pi{};
    // The program is named explicitly, so argv[0] must be a path that CreateProcessW finds as
    // given. The command line is passed as a writable buffer because CreateProcessW may change it.
    // This process then closes its own copy of the write end, so the pipe ends once the child's
    // copy closes.
    const std::wstring program = platform::widePath(argv.at(0));
    const BOOL ok = ::CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                     nullptr, &si, &pi);
    ::CloseHandle(writeEnd);
    if (!ok) {
        ::CloseHandle(readEnd);
        readEnd = nullptr;
        return false;
    }
    ::CloseHandle(pi.hThread);
    // Only the process handle is kept; the thread handle has already been closed.
    process = pi.hProcess;
    pid = int(pi.dwProcessId);
    return true;
}

// Blocks without a time limit. It gives -1 only when the exit code cannot be read.
int exitStatusOf(HANDLE process) {
    ::WaitForSingleObject(process, INFINITE);
    DWORD code = 0;
    return ::GetExitCodeProcess(process, &code) ? int(code) : -1;
}

} // namespace

// If the start fails, pid_ is -1 and both handles stay null, so started() is false and the
// destructor closes nothing.
ChildProcess::ChildProcess(const std::vector<std::string>& argv) {
    HANDLE process = nullptr, out = nullptr;
    if (!start(argv, false, process, out, pid_)) {
        pid_ = -1;
        return;
    }
    process_ = process;
    out_ = out;
}

ChildProcess::~ChildProcess() {
    if (process_ && !ended_) kill();
    if (out_) ::CloseHandle(out_);
    if (process_) ::CloseHandle(process_);
}

// An anonymous pipe is not polled here through ReadFile, which would block. Instead it is peeked
// every 2 ms until the deadline, and ReadFile is called only once bytes are available. A trailing
// \r is removed. When PeekNamedPipe fails, the writer is gone; any partial line stays in buffer_.
bool ChildProcess::readLine(std::string& line, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        std::size_t end = buffer_.find('\n');
        if (end != std::string::npos) {
            line = buffer_.substr(0, end);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            buffer_.erase(0, end + 1);
            return true;
        }
        DWORD available = 0;
        if (!::PeekNamedPipe(out_, nullptr, 0, nullptr, &available, nullptr)) return false; // ended
        if (available == 0) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            continue;
        }
        char chunk[4096];
        DWORD n = 0;
        // Asks for no more than the available bytes, capped at the chunk size, so the read does
        // not wait.
        if (!::ReadFile(out_, chunk, available < sizeof chunk ? available : DWORD(sizeof chunk), &n, nullptr) ||
            n == 0)
            return false;
        buffer_.append(chunk, n);
    }
}

// The process is ended with exit code 137. wait then reaps it, so a later wait returns 137 here.
void ChildProcess::kill() {
    if (!process_ || ended_) return;
    ::TerminateProcess(process_, 137);
    wait();
}

int ChildProcess::wait() {
    if (!process_) return -1;
    const int status = exitStatusOf(process_);
    ended_ = true;
    return status;
}

// Reads both outputs until the pipe reports its end, and waits for the exit code only after that.
// A child writing more than the pipe holds would stall if it were waited for first.
int runProgram(const std::vector<std::string>& argv, std::string* output) {
    HANDLE process = nullptr, out = nullptr;
    int pid = 0;
    if (!start(argv, true, process, out, pid)) return -1;
    std::string text;
    char chunk[4096];
    DWORD n = 0;
    while (::ReadFile(out, chunk, sizeof chunk, &n, nullptr) && n > 0)
        text.append(chunk, n);
    ::CloseHandle(out);
    const int status = exitStatusOf(process);
    ::CloseHandle(process);
    if (output) *output = text;
    return status;
}

} // namespace kw::test

#else

#include <cerrno>
#include <csignal>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kw::test {

namespace {
// The pointers point into the strings of args and stay valid only while args lives. A null ends
// the list, as execv requires. execv is given non-const pointers, but it does not write through
// them.
std::vector<char*> argvOf(const std::vector<std::string>& args) {
    std::vector<char*> out;
    for (const std::string& a : args)
        out.push_back(const_cast<char*>(a.c_str()));
    out.push_back(nullptr);
    return out;
}
} // namespace

// If pipe fails, pid_ stays -1 and out_ stays -1. If fork fails, pid_ becomes negative, so
// started() is false.
ChildProcess::ChildProcess(const std::vector<std::string>& argv) {
    int fds[2];
    if (::pipe(fds) != 0) return;
    std::vector<char*> args = argvOf(argv);
    pid_ = ::fork();
    // In the child, the write end becomes standard output and both pipe ends are closed. If execv
    // returns, the child leaves at once with status 127 through _exit, which runs no destructors
    // and flushes nothing copied from the parent.
    if (pid_ == 0) {
        ::dup2(fds[1], 1);
        ::close(fds[0]);
        ::close(fds[1]);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    // The parent's copy of the write end has been closed, so read returns 0 once the child and
    // everything it started close theirs.
    out_ = fds[0];
}

ChildProcess::~ChildProcess() {
    if (pid_ > 0 && !ended_) kill();
    if (out_ >= 0) ::close(out_);
}

// The timeout covers each wait in poll, not the whole call. A timeout of 0 returns at once when no
// bytes are waiting. Unlike the Windows version, a \r is kept. A closed pipe makes poll report
// ready and read return 0, which gives false.
bool ChildProcess::readLine(std::string& line, int timeoutMs) {
    for (;;) {
        std::size_t end = buffer_.find('\n');
        if (end != std::string::npos) {
            line = buffer_.substr(0, end);
            buffer_.erase(0, end + 1);
            return true;
        }
        pollfd p{out_, POLLIN, 0};
        int ready = ::poll(&p, 1, timeoutMs);
        if (ready <= 0) return false;
        char chunk[4096];
        ssize_t n = ::read(out_, chunk, sizeof chunk);
        if (n <= 0) return false;
        buffer_.append(chunk, static_cast<std::size_t>(n));
    }
}

void ChildProcess::kill() {
    // SIGKILL cannot be caught, so the child runs no code of its own before it ends.
    if (pid_ <= 0 || ended_) return;
    ::kill(pid_, SIGKILL);
    wait();
}

int ChildProcess::wait() {
    if (pid_ <= 0) return -1;
    int status = 0;
    // waitpid is retried when a signal interrupts it.
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    ended_ = true;
    // A child ended by a signal, as after kill, gives -1 here.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Unlike the constructor, this also sends standard error (descriptor 2) into the pipe, so the
// caller gets both outputs in the order they were written.
int runProgram(const std::vector<std::string>& argv, std::string* output) {
    int fds[2];
    if (::pipe(fds) != 0) return -1;
    std::vector<char*> args = argvOf(argv);
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], 1);
        ::dup2(fds[1], 2);
        ::close(fds[0]);
        ::close(fds[1]);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    std::string text;
    char chunk[4096];
    ssize_t n;
    // The pipe is read to its end before waitpid, so the child never stalls on a full pipe.
    while ((n = ::read(fds[0], chunk, sizeof chunk)) > 0)
        text.append(chunk, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (output) *output = text;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace kw::test

#endif
