#pragma once

// A child process for the durability tests: started with its standard output on a pipe, read line
// by line, killed with SIGKILL and waited for (a killed child that is not waited for would still
// count as running).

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
    // Kills it with SIGKILL and waits until it is gone.
    void kill();
    // Waits for it to end; its exit status, or -1 when it did not end normally.
    int wait();

private:
    int pid_ = -1;
    int out_ = -1;
    std::string buffer_;
    bool ended_ = false;
};

// Runs a program to its end; its exit status, and what it wrote to standard output and error.
int runProgram(const std::vector<std::string>& argv, std::string* output = nullptr);

} // namespace kw::test
