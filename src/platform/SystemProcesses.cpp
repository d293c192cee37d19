#include "platform/Processes.h"

#include <fstream>
#include <sstream>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <csignal>
#include <sys/types.h>
#include <unistd.h>
#endif

namespace kw::platform {

namespace {

#ifdef _WIN32
std::string creationTime(HANDLE process) {
    FILETIME created{}, exited{}, kernel{}, user{};
    if (!::GetProcessTimes(process, &created, &exited, &kernel, &user)) return {};
    return std::to_string((static_cast<unsigned long long>(created.dwHighDateTime) << 32) |
                          created.dwLowDateTime);
}
#endif

class SystemProcesses : public Processes {
public:
    int currentId() const override {
#ifdef _WIN32
        return static_cast<int>(::GetCurrentProcessId());
#else
        return static_cast<int>(::getpid());
#endif
    }

    std::string machineName() const override {
#ifdef _WIN32
        char name[MAX_COMPUTERNAME_LENGTH + 1] = {};
        DWORD size = sizeof name;
        return ::GetComputerNameA(name, &size) ? std::string(name, size) : std::string();
#else
        char name[256] = {};
        if (::gethostname(name, sizeof name - 1) != 0) return {};
        return name;
#endif
    }

    // Windows keeps the creation time of a process (in 100-ns steps since 1601); Linux keeps the
    // start time (in clock ticks since boot) as field 22 of /proc/<pid>/stat, whose name in field 2
    // may hold blanks, so the fields are counted after its ')'.
    std::string startMark(int pid) const override {
#ifdef _WIN32
        if (pid <= 0) return {};
        HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
        if (!process) return {};
        std::string mark = creationTime(process);
        ::CloseHandle(process);
        return mark;
#else
        std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
        std::string line;
        if (!std::getline(in, line)) return {};
        std::size_t close = line.rfind(')');
        if (close == std::string::npos) return {};
        std::istringstream fields(line.substr(close + 1));
        std::string field;
        for (int i = 3; i <= 22; ++i)
            if (!(fields >> field)) return {};
        return field;
#endif
    }

    bool isRunning(int pid, const std::string& mark) const override {
        if (pid <= 0) return false;
#ifdef _WIN32
        HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
        // A process of another user that may not be asked runs all the same.
        if (!process) return ::GetLastError() == ERROR_ACCESS_DENIED;
        DWORD code = 0;
        // A process that ended stays known while something holds it open: it runs only without
        // an exit code. Windows hands ids out again soon, so the creation time must match too.
        bool running = ::GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
        if (running && !mark.empty()) {
            std::string now = creationTime(process);
            running = now.empty() || now == mark;
        }
        ::CloseHandle(process);
        return running;
#else
        if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) return false;
        if (mark.empty()) return true;
        std::string now = startMark(pid);
        return now.empty() || now == mark;
#endif
    }
};

} // namespace

const Processes& systemProcesses() {
    static const SystemProcesses processes;
    return processes;
}

} // namespace kw::platform
