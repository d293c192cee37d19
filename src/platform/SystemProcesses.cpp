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

    // Linux keeps the start time of a process (in clock ticks since boot) as field 22 of
    // /proc/<pid>/stat; the name in field 2 may hold blanks, so the fields are counted after its ')'.
    std::string startMark(int pid) const override {
#ifdef _WIN32
        (void)pid;
        return {};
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
        if (!process) return false;
        DWORD code = 0;
        bool running = ::GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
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
