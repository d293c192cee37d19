#pragma once

// What the program needs to know about processes to tell whether the program that locked a regatta
// is still running: its own process id and machine name, and whether a process of another id runs.
// A process id alone may come back for another program after a restart of the machine, so a lock
// also records the start mark of its process (empty where the system has none); a process whose
// mark differs is another one.
//
//   const platform::Processes& processes = platform::systemProcesses();
//   bool alive = processes.isRunning(lock.pid, lock.startMark);

#include <string>

namespace kw::platform {

class Processes {
public:
    virtual ~Processes() = default;
    virtual int currentId() const = 0;
    virtual std::string machineName() const = 0;
    // A text that tells this run of process `pid` from an earlier one of the same id; empty when unknown.
    virtual std::string startMark(int pid) const = 0;
    // True when process `pid` runs; with a non-empty startMark, only when it is the same run.
    virtual bool isRunning(int pid, const std::string& startMark) const = 0;
};

// The processes of the machine the program runs on.
const Processes& systemProcesses();

} // namespace kw::platform
