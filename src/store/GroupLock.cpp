#include "store/GroupLock.h"

#include "platform/DiskSync.h"
#include "platform/ExclusiveFile.h"
#include "store/TableLayout.h"
#include "util/FilePaths.h"
#include "util/Padding.h"

#include <chrono>
#include <thread>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace kw::store {

namespace {

const char* const kFirstLine = "Kielwasser-Sperre";

// The lock files the live GroupLock objects of this process hold.
std::mutex& registryMutex() {
    static std::mutex m;
    return m;
}
std::set<std::string>& registry() {
    static std::set<std::string> held;
    return held;
}
std::string registryKey(const std::string& base) {
    std::error_code ec;
    fs::path p = fs::weakly_canonical(util::pathOf(GroupLock::fileName(base)), ec);
    if (ec) p = util::pathOf(GroupLock::fileName(base));
#ifdef _WIN32
    // One file, however its path is written: either separator, any case.
    return upperAscii(util::textOf(p.make_preferred()));
#else
    return util::textOf(p);
#endif
}
bool heldInThisProcess(const std::string& base) {
    std::lock_guard<std::mutex> guard(registryMutex());
    return registry().count(registryKey(base)) > 0;
}

std::string timeText(const platform::DateTime& t) {
    return std::to_string(t.year) + "-" + util::zeroPadded(t.month, 2) + "-" + util::zeroPadded(t.day, 2) +
           " " + util::zeroPadded(t.hour, 2) + ":" + util::zeroPadded(t.minute, 2) + ":" +
           util::zeroPadded(t.second, 2);
}

std::optional<platform::DateTime> parseTime(const std::string& text) {
    platform::DateTime t;
    if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d", &t.year, &t.month, &t.day, &t.hour, &t.minute,
                    &t.second) != 6)
        return std::nullopt;
    return t;
}

int parsePid(const std::string& text) {
    try {
        return std::stoi(text);
    } catch (...) {
        return 0;
    }
}

} // namespace

GroupLock::~GroupLock() {
    // The lock file stays: the regatta was not closed. It now counts as left by a program that died.
    if (!holds()) return;
    std::lock_guard<std::mutex> guard(registryMutex());
    registry().erase(registryKey(base_));
}

std::optional<LockInfo> GroupLock::read(const std::string& base) {
    std::ifstream in(util::pathOf(fileName(base)), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str()).value_or(LockInfo{});
}

std::optional<LockInfo> GroupLock::parse(const std::string& text) {
    if (text.empty()) return std::nullopt;
    std::istringstream in(text);
    LockInfo info;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        if (key == "pid")
            info.pid = parsePid(value);
        else if (key == "start")
            info.startMark = value;
        else if (key == "machine")
            info.machine = value;
        else if (key == "opened") {
            if (auto t = parseTime(value)) {
                info.opened = *t;
                info.hasOpened = true;
            }
        }
    }
    return info;
}

bool GroupLock::isOwnLock(const LockInfo& info) const {
    return info.pid == processes_->currentId() && info.machine == processes_->machineName();
}

std::optional<LockInfo> GroupLock::heldElsewhere(const std::string& base) const {
    std::optional<LockInfo> info = read(base);
    if (!info || info->pid <= 0) return std::nullopt;
    if (holds() && registryKey(base) == registryKey(base_)) return std::nullopt;
    if (info->machine != processes_->machineName()) return info;
    if (isOwnLock(*info)) return heldInThisProcess(base) ? info : std::nullopt;
    return processes_->isRunning(info->pid, info->startMark) ? info : std::nullopt;
}

std::string GroupLock::contents() const {
    int pid = processes_->currentId();
    return std::string(kFirstLine) + "\npid=" + std::to_string(pid) +
           "\nstart=" + processes_->startMark(pid) + "\nmachine=" + processes_->machineName() +
           "\nopened=" + timeText(clock_->now()) + "\n";
}

namespace {

std::string readText(const std::string& path, bool& found) {
    std::ifstream in(util::pathOf(path), std::ios::binary);
    found = static_cast<bool>(in);
    std::ostringstream text;
    if (found) text << in.rdbuf();
    return text.str();
}

// A lock file without its text is being written by a program that created it a moment ago (where
// the file system lets it be seen before its text is in), or was left so by a program killed then.
bool isYoung(const std::string& path) {
    std::error_code ec;
    auto written = fs::last_write_time(util::pathOf(path), ec);
    return !ec && fs::file_time_type::clock::now() - written < std::chrono::seconds(5);
}

// Moves a lock that was judged dead (or taken over) out of the way, but only that one: another
// program may have replaced it since it was read. A lock found changed is put back.
void removeIfUnchanged(const std::string& file, const std::string& judged, int pid) {
    // Not a name of the group's temporary files, which an open removes: the lock must not go while
    // it is moved aside here.
    const std::string aside = file + ".kwalt" + std::to_string(pid);
    std::error_code ec;
    const fs::path filePath = util::pathOf(file), asidePath = util::pathOf(aside);
    fs::rename(filePath, asidePath, ec);
    if (ec) return; // gone already: another program removed or replaced it
    bool found = false;
    if (readText(aside, found) != judged) {
        fs::create_hard_link(asidePath, filePath, ec);
        if (ec && !fs::exists(filePath, ec)) fs::rename(asidePath, filePath, ec);
    }
    fs::remove(asidePath, ec);
}

} // namespace

void GroupLock::hold(const std::string& base) {
    release();
    base_ = base;
    std::lock_guard<std::mutex> guard(registryMutex());
    registry().insert(registryKey(base_));
}

LockAttempt GroupLock::tryAcquire(const std::string& base, bool takeOverOtherMachine) {
    if (holds() && registryKey(base) == registryKey(base_)) return {LockOutcome::Acquired, {}};
    const std::string file = fileName(base);
    LockInfo last;
    for (int attempt = 0; attempt < 200; ++attempt) {
        if (heldInThisProcess(base)) return {LockOutcome::HeldHere, read(base).value_or(LockInfo{})};
        switch (platform::createExclusive(file, contents())) {
        case platform::CreateResult::Created:
            hold(base);
            return {LockOutcome::Acquired, {}};
        case platform::CreateResult::Failed:
            return {LockOutcome::Unwritable, {}};
        case platform::CreateResult::Exists:
            break;
        }
        bool found = false;
        const std::string text = readText(file, found);
        if (!found) continue; // released meanwhile: try again
        std::optional<LockInfo> info = parse(text);
        if (!info || info->pid <= 0) {
            if (isYoung(file)) {
                // Its program is still writing it.
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                continue;
            }
        } else if (info->machine != processes_->machineName()) {
            last = *info;
            if (!takeOverOtherMachine) return {LockOutcome::HeldElsewhere, *info};
        } else if (isOwnLock(*info) ? heldInThisProcess(base)
                                    : processes_->isRunning(info->pid, info->startMark)) {
            return {LockOutcome::HeldHere, *info};
        }
        removeIfUnchanged(file, text, processes_->currentId());
    }
    // Replaced over and over by others: it is theirs.
    return {LockOutcome::HeldHere, last};
}

void GroupLock::adopt(GroupLock& other) {
    if (&other == this || !other.holds()) return;
    release();
    base_ = other.base_;
    other.base_.clear();
}

void GroupLock::release() {
    if (!holds()) return;
    std::optional<LockInfo> info = read(base_);
    std::error_code ec;
    if (info && isOwnLock(*info)) fs::remove(util::pathOf(fileName(base_)), ec);
    {
        std::lock_guard<std::mutex> guard(registryMutex());
        registry().erase(registryKey(base_));
    }
    base_.clear();
}

} // namespace kw::store
