#pragma once

// The lock file of a regatta file group: while a program has a regatta open, the small text file
// base + ".lock" beside its files names that program's process, its machine and the time it opened
// the regatta; a clean close removes it. Another program that wants the same group reads the lock
// first: a lock whose process still runs refuses it, a lock whose process ended (the program died)
// is taken over. A lock of another machine cannot be checked and counts as held, unless the operator
// says that machine no longer uses the regatta (a laptop that crashed or was switched off): then it
// is taken over too. A lock of a running program of this machine is never taken over.
//
// The lock file is created in one step that only one program can win (platform::createExclusive):
// two programs that open the group at the same moment never both hold it. A lock left by a program
// that died is moved out of the way first, and only if it is still the one judged dead.
//
// Several groups objects in one process (tests, the command-line tool) lock against each other too:
// the process remembers which locks its live objects hold, and a lock of this process that no live
// object holds counts as left by a program that died.
//
//   GroupLock lock(processes, clock);
//   if (auto other = lock.heldElsewhere(base)) ... refuse, naming other->machine and other->opened
//   LockAttempt got = lock.tryAcquire(base);   // got.outcome, got.holder
//   ...  lock.release();

#include "platform/Clock.h"
#include "platform/Processes.h"

#include <optional>
#include <string>

namespace kw::store {

struct LockInfo {
    int pid = 0;
    std::string startMark;
    std::string machine;
    bool hasOpened = false;
    platform::DateTime opened;
};

enum class LockOutcome {
    Acquired,      // this object holds the lock now
    HeldHere,      // a running program of this machine (or another object of this process) holds it
    HeldElsewhere, // a program of another machine holds it (or did, and cannot be asked)
    Unwritable,    // the lock file cannot be written (full disk, no permission)
};

struct LockAttempt {
    LockOutcome outcome = LockOutcome::Unwritable;
    LockInfo holder; // who holds it, for HeldHere and HeldElsewhere
    bool acquired() const { return outcome == LockOutcome::Acquired; }
};

class GroupLock {
public:
    GroupLock(const platform::Processes& processes, const platform::Clock& clock)
        : processes_(&processes), clock_(&clock) {}
    ~GroupLock();
    GroupLock(const GroupLock&) = delete;
    GroupLock& operator=(const GroupLock&) = delete;

    void setProcesses(const platform::Processes& processes) { processes_ = &processes; }
    const platform::Processes& processes() const { return *processes_; }

    static std::string fileName(const std::string& base) { return base + ".lock"; }
    // The lock file of the group as it is; nullopt when there is none. A file that cannot be read
    // gives a lock without a process.
    static std::optional<LockInfo> read(const std::string& base);
    // The lock in the text of a lock file; nullopt for an empty text.
    static std::optional<LockInfo> parse(const std::string& text);
    // The lock of a running program other than this object; nullopt when the group is free, its
    // lock is this object's or was left by a program that no longer runs.
    std::optional<LockInfo> heldElsewhere(const std::string& base) const;

    // Takes the lock of the group in one step, replacing a lock left by a program of this machine
    // that died, and with takeOverOtherMachine also a lock of another machine. Otherwise says who
    // holds it.
    LockAttempt tryAcquire(const std::string& base, bool takeOverOtherMachine = false);
    bool acquire(const std::string& base) { return tryAcquire(base).acquired(); }
    // Removes this object's lock file (if the file is still this program's) and forgets it.
    void release();
    // Takes over the lock `other` holds (releasing this object's own), so that it outlives `other`.
    void adopt(GroupLock& other);
    bool holds() const { return !base_.empty(); }
    const std::string& base() const { return base_; }

private:
    std::string contents() const;
    bool isOwnLock(const LockInfo& info) const;
    void hold(const std::string& base);

    const platform::Processes* processes_;
    const platform::Clock* clock_;
    std::string base_;
};

} // namespace kw::store
