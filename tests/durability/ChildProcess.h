#pragma once

// A child process for the durability tests: started with its standard output on a pipe, read line
// by line, killed (SIGKILL; on Windows TerminateProcess, which gives the program no chance to finish
// anything either) and waited for (a killed child that is not waited for would still count as
// running).

#include <string>
#include <vector>

namespace kw::test {

class ChildProcess {
public:
    explicit ChildProcess(const std::vector<std::string>& argv);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    int pid() const { return pid_; }
    // The next line of its output without the line end; false at the end of the output or after
    // `timeoutMs` without a whole line.
    bool readLine(std::string& line, int timeoutMs = 20000);
    // Kills it and waits until it is gone.
    void kill();
    // Waits for it to end; its exit status, or -1 when it did not end normally.
    int wait();

private:
    int pid_ = -1;
#ifdef _WIN32
    void* process_ = nullptr; // the process handle
    void* out_ = nullptr;     // the reading end of its standard output
#else
    int out_ = -1;
#endif
    std::string buffer_;
    bool ended_ = false;
};

// Runs a program to its end; its exit status, and what it wrote to standard output and error.
int runProgram(const std::vector<std::string>& argv, std::string* output = nullptr);

} // namespace kw::test
