#pragma once

// Replaces several files of a regatta file group in one step that a crash cannot split: either all
// of them are the new ones, or all are still the old ones.
//
// Each new file is first written completely under a temporary name beside its target (target +
// ".kwneu") and synced. Then a small commit record (base + ".kwcommit") naming every switch is
// written and synced: from that moment on the new state counts. The temporary files are renamed
// over their targets, files that must go are removed, and the record is removed last. A program
// that dies before the record exists leaves the old files and some temporary ones; one that dies
// after leaves the record. finishInterrupted(), run before a group is opened, finishes the renames
// of a record it finds, or otherwise removes the temporary files, so the group is wholly old or
// wholly new again.
//
//   GroupCommit commit(copier, base);
//   if (!commit.stage(workingK, storedK) || ... ) { commit.abandon(); report; }
//   commit.removeAlso(staleC);
//   if (!commit.commit()) report;

#include "store/FileCopier.h"

#include <string>
#include <vector>

namespace kw::store {

class GroupCommit {
public:
    // base: the group's base name (full path without extension); its folder holds every target.
    GroupCommit(FileCopier& files, std::string base);
    ~GroupCommit();
    GroupCommit(const GroupCommit&) = delete;
    GroupCommit& operator=(const GroupCommit&) = delete;

    // Writes a complete, synced copy of `from` under the temporary name of `target`. False (and
    // nothing left of that copy) when it failed; the targets are untouched until commit().
    bool stage(const std::string& from, const std::string& target, bool keepFileTime = false);
    // A file of the group that must not exist after the switch.
    void removeAlso(const std::string& target);
    // Switches the staged files into place. False when the commit record could not be written (the
    // old files stay, the staged ones are removed); once the record is written the switch is done,
    // by this call or by the next finishInterrupted().
    bool commit();
    // Removes the staged files; the targets stay as they were. Called by the destructor unless
    // commit() ran.
    void abandon();

    static std::string recordName(const std::string& base) { return base + ".kwcommit"; }
    static std::string stagedName(const std::string& target) { return target + ".kwneu"; }
    // Finishes a switch that a commit record names, then removes temporary files the group's
    // interrupted saves and copies left. Call only while no running program saves the group.
    // False when a rename of a recorded switch failed (the record then stays for the next time).
    static bool finishInterrupted(const std::string& base);

private:
    FileCopier& files_;
    std::string base_;
    std::vector<std::pair<std::string, std::string>> renames_; // staged file, target
    std::vector<std::string> removals_;
    bool done_ = false;
};

} // namespace kw::store
